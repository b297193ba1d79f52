// A department's plan of one year, its plan file in three versions, and the shared list of open
// plans.
#include "core/plans/plan.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <string_view>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/string_table.h"
#include "core/common/wait.h"
#include "core/dates/dates.h"
#include "core/plans/plan_texts.h"
#include "core/plans/staffing.h"
#include "platform/files.h"

namespace zep {

const std::string kPlanHeader = std::string("ZEP - V 2.0") + '\x1A';
const std::string kPlanHeaderV0 = std::string("Absenzia - Planungsdatei") + '\x1A';
const std::string kPlanHeaderV1 = std::string("Absenzia - Planungsdatei V 2.0") + '\x1A';

bool TPlanRowList::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  rows_.erase(rows_.begin() + index);
  return true;
}

bool TPlanRowList::Reorder(const std::vector<size_t>& order) {
  if (order.size() != rows_.size()) return false;
  std::vector<bool> seen(order.size(), false);
  for (size_t from : order) {
    if (from >= order.size() || seen[from]) return false;
    seen[from] = true;
  }
  std::vector<TPlanRow> sorted;
  sorted.reserve(rows_.size());
  for (size_t from : order) sorted.push_back(rows_[from]);
  rows_ = std::move(sorted);
  return true;
}

namespace {

void ShowInvalidFile(const std::string& path) {
  ShowText(Format(LoadString(plan_texts::kInvalidFile), path),
           LoadString(plan_texts::kWarningCaption), platform::Icon::Stop);
}

// The last component of a recorded path, which may come from a DOS system
// and then separates its directories with backslashes.
std::string LastComponent(const std::string& path) {
  const size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

uint32_t CalendarStamp(const std::string& name) {
  if (name.empty()) return 0;
  return platform::FileDosDateTime(platform::ResolvePath(name)).value_or(0);
}

std::optional<PlanVersion> VersionOfHeader(std::string_view bytes) {
  if (bytes.starts_with(kPlanHeaderV1)) return PlanVersion::V1;
  if (bytes.starts_with(kPlanHeaderV0)) return PlanVersion::V0;
  if (bytes.starts_with(kPlanHeader)) return PlanVersion::V2;
  return std::nullopt;
}

size_t HeaderSize(PlanVersion version) {
  switch (version) {
    case PlanVersion::V0:
      return kPlanHeaderV0.size();
    case PlanVersion::V1:
      return kPlanHeaderV1.size();
    case PlanVersion::V2:
      return kPlanHeader.size();
  }
  return kPlanHeader.size();
}

}  // namespace

bool TPlan::Init(const std::string& fileName, const std::string& calendarFileName,
                 int employeeCount, int year, TDepartment* department) {
  Valid = false;
  Department = department;
  Rows.Clear();
  try {
    CalendarTime = CalendarStamp(calendarFileName);
    CalendarFileName = calendarFileName;
    FileName = fileName;
    Year = static_cast<int16_t>(year);
    Modified = false;
    const int count =
        department ? std::min<int>(employeeCount, static_cast<int>(department->Employees.size()))
                   : 0;
    Rows.Reserve(count);
    // The calendar's flags are the same in every row: they are worked out once.
    TPlanRow calendarFlags;
    if (CurrentCalendar) calendarFlags.SetCalendarFlags(year, *CurrentCalendar);
    for (int k = 0; k < count; ++k)
      Rows.AppendNew().Init(year, department->Employees[static_cast<size_t>(k)], calendarFlags);
  } catch (const std::bad_alloc&) {
    Rows.Clear();
    OutOfMemoryMessage();
    return false;
  }
  Valid = true;
  return true;
}

TPlan::LoadResult TPlan::ReadBody(platform::ByteReader& in, PlanVersion version,
                                  const std::string& planFile) {
  const std::string departmentPath = in.ShortString();
  CalendarFileName = in.ShortString();
  CalendarTime = in.U32();
  Year = in.I16();
  platform::ListHeader header;
  if (!in.ok() || !platform::ReadListHeader(in, header, 2 + RowRecordSize(version)))
    return LoadResult::Damaged;
  Rows.Clear();
  Rows.Shape = TListShape{header.Limit > 0 ? header.Limit : int16_t{10},
                          header.Delta > 0 ? header.Delta : int16_t{5}};
  Rows.Reserve(header.Count);
  for (int k = 0; k < header.Count; ++k) {
    const uint16_t type = in.U16();
    if (!in.ok()) return LoadResult::Damaged;
    if (type != kTypePlanRow) return LoadResult::Invalid;
    if (!Rows.AppendNew().Load(in, version))
      return in.ok() ? LoadResult::Invalid : LoadResult::Damaged;
  }
  if (version == PlanVersion::V0) {
    // The oldest files name no usable calendar: the one in force now is taken.
    CalendarFileName = CurrentCalendar ? CurrentCalendar->FileName() : std::string();
    CalendarTime = CalendarStamp(CalendarFileName);
  }
  // A plan belongs to its department; without one it cannot be opened.
  if (LastComponent(departmentPath).empty()) return LoadResult::Invalid;
  Department = OpenDepartment(LastComponent(departmentPath), planFile);
  return LoadResult::Ok;
}

void TPlan::Load(TNamedBufStream& stream) {
  Valid = false;
  Department = nullptr;
  Rows.Clear();
  CalendarFileName.clear();
  platform::ByteReader& in = stream.In();
  const std::string_view rest = in.Data().substr(std::min(in.Position(), in.Data().size()));
  const std::optional<PlanVersion> version = VersionOfHeader(rest);
  if (!version) {
    ShowInvalidFile(stream.FileName());
    return;
  }
  LoadedVersion = *version;
  in.Skip(HeaderSize(*version));

  WaitCursor wait;
  switch (ReadBody(in, *version, stream.FileName())) {
    case LoadResult::Ok:
      Valid = Department != nullptr;
      break;
    case LoadResult::Invalid:
      ShowInvalidFile(stream.FileName());
      break;
    case LoadResult::Damaged:
      stream.CheckRead();
      break;
  }
  if (!Valid) {
    Rows.Clear();
    Department = nullptr;
  }
}

void TPlan::Write(platform::ByteWriter& out) const {
  out.Bytes(kPlanHeader);
  out.ShortString(Department ? Department->FileName : std::string());
  out.ShortString(CalendarFileName);
  out.U32(CalendarTime);
  out.I16(Year);
  platform::ListHeader header;
  header.Count = static_cast<int16_t>(Rows.Count());
  header.Limit = Rows.Shape.LimitFor(static_cast<size_t>(Rows.Count()));
  header.Delta = Rows.Shape.Delta;
  platform::WriteListHeader(out, header);
  for (const TPlanRow& row : Rows) {
    out.U16(kTypePlanRow);
    row.Store(out);
  }
}

bool TPlan::Store(TNamedBufStream& stream) {
  if (!Modified) return true;
  WaitCursor wait;
  Write(stream.Out());
  if (!stream.Commit()) return false;
  Modified = false;
  return true;
}

void TPlan::Done() {
  Rows.Clear();
  CalendarFileName.clear();
  FileName.clear();
  Valid = false;
}

std::string PlanFileName(const std::string& departmentFile, int year) {
  std::string digits = std::to_string(year);
  while (digits.size() > 3) digits.erase(0, 1);
  while (digits.size() < 3) digits = "0" + digits;
  return platform::SystemFileName(platform::ReplaceExtension(departmentFile, digits));
}

std::string PlanFileName(const TDepartment& department, int year) {
  return PlanFileName(department.FileName, year);
}

namespace {

// The first bytes of a file, as many as there are up to count.
std::optional<std::string> FileStart(const std::string& path, size_t count) {
  std::ifstream file(platform::ResolvePath(path), std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes(count, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(file.gcount()));
  return bytes;
}

}  // namespace

bool IsPlanFile(const std::string& path) {
  if (!platform::FileExists(platform::ResolvePath(path))) return false;
  const auto start = FileStart(path, kPlanHeader.size());
  return start && *start == kPlanHeader;
}

std::optional<PlanVersion> PlanFileVersion(const std::string& path) {
  if (!platform::FileExists(platform::ResolvePath(path))) return std::nullopt;
  const auto start = FileStart(path, kPlanHeaderV1.size());
  if (!start) return std::nullopt;
  return VersionOfHeader(*start);
}

std::vector<std::unique_ptr<TPlan>>& OpenPlans() {
  static std::vector<std::unique_ptr<TPlan>> plans;
  return plans;
}

TPlan* FindOpenPlan(const std::string& path) {
  const std::string full = platform::ExpandPath(path);
  const std::string canonical = platform::CanonicalPath(full);
  for (auto& plan : OpenPlans()) {
    if (plan->FileName == full || platform::CanonicalPath(plan->FileName) == canonical)
      return plan.get();
  }
  return nullptr;
}

TPlan* OpenPlan(const std::string& path) {
  try {
    const std::string full = platform::ExpandPath(path);
    if (full.empty()) return nullptr;
    if (TPlan* open = FindOpenPlan(full)) {
      ++open->Holders;
      return open;
    }
    TNamedBufStream stream(full, TNamedBufStream::Mode::Read);
    if (!stream.Open()) return nullptr;
    auto plan = std::make_unique<TPlan>();
    plan->Load(stream);
    plan->FileName = full;
    if (!plan->IsValid()) return nullptr;
    // The groups may still hold the staffing of an earlier copy of this plan.
    InvalidateStaffing(*plan->Department);
    plan->Holders = 1;
    OpenPlans().push_back(std::move(plan));
    return OpenPlans().back().get();
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return nullptr;
  }
}

void ClosePlan(TPlan* plan, const void*) {
  if (!plan) return;
  auto& plans = OpenPlans();
  auto it = std::find_if(plans.begin(), plans.end(),
                         [plan](const std::unique_ptr<TPlan>& p) { return p.get() == plan; });
  if (it == plans.end()) return;
  if (--plan->Holders > 0) return;
  if (plan->Department) InvalidateStaffing(*plan->Department);
  plans.erase(it);
}

bool SavePlan(TPlan& plan) {
  if (!plan.Modified) return true;
  try {
    TNamedBufStream stream(plan.FileName, TNamedBufStream::Mode::Write);
    if (plan.Store(stream)) return true;
    stream.ClearError();
    return false;
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return false;
  }
}

bool ReloadPlan(TPlan& plan) {
  try {
    TNamedBufStream stream(plan.FileName, TNamedBufStream::Mode::Read);
    if (!stream.Open()) return false;
    TPlan fresh;
    fresh.Load(stream);
    if (!fresh.Valid || !fresh.Department) return false;
    plan.CalendarFileName = std::move(fresh.CalendarFileName);
    plan.CalendarTime = fresh.CalendarTime;
    plan.Year = fresh.Year;
    plan.Rows = std::move(fresh.Rows);
    plan.Department = fresh.Department;
    plan.LoadedVersion = fresh.LoadedVersion;
    plan.Modified = false;
    InvalidateStaffing(*plan.Department);
    return true;
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return false;
  }
}

int CompletedPlanYear(int typed) {
  if (typed < 1) return 0;
  int year = typed;
  if (typed < 80)
    year = 2000 + typed;
  else if (typed < 100)
    year = 1900 + typed;
  return IsDateValid(1, 1, year) ? year : 0;
}

bool CalendarChangedSince(const TPlan& plan) {
  const uint32_t stamp = CalendarStamp(plan.CalendarFileName);
  return stamp != 0 && stamp != plan.CalendarTime;
}

void ReworkForCalendar(TPlan& plan) {
  for (TPlanRow& row : plan.Rows) {
    row.SetCalendarFlags(plan.Year);
    row.Compute(0, 0);
  }
  plan.Modified = true;
  plan.CalendarTime = CalendarStamp(plan.CalendarFileName);
  if (plan.Department) InvalidateStaffing(*plan.Department);
}

bool CreatePlanFile(TDepartment& department, int year, NewPlan isNew, std::string* pathOut) {
  const std::string path = PlanFileName(department, year);
  if (pathOut) *pathOut = path;
  if (platform::FileExists(path)) {
    if (isNew == NewPlan::Yes) {
      ShowText(plan_texts::Ansi(plan_texts::kFileExists), LoadString(plan_texts::kWarningCaption),
               platform::Icon::Information);
    }
    return true;
  }
  if (isNew == NewPlan::No &&
      ShowText(Format(LoadString(plan_texts::kNewFileQuestion), path),
               LoadString(plan_texts::kWarningCaption), platform::Icon::Question,
               platform::Buttons::YesNo) != platform::Answer::Yes) {
    return false;
  }
  WaitCursor wait;
  try {
    TPlan plan;
    const std::string calendarFile = CurrentCalendar ? CurrentCalendar->FileName() : std::string();
    if (!plan.Init(path, calendarFile, static_cast<int>(department.Employees.size()), year,
                   &department))
      return false;
    plan.Modified = true;
    TNamedBufStream stream(path, TNamedBufStream::Mode::Write);
    return plan.Store(stream);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return false;
  }
}

}  // namespace zep
