// A department's plan of one year, its plan file in three versions, and the shared list of open
// plans.
#include "core/plans/plan.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <new>
#include <string_view>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/common/journal.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/common/wait.h"
#include "core/dates/dates.h"
#include "core/departments/display_settings.h"
#include "core/plans/plan_state.h"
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

TPlanRowList::EntryCheck TPlanRowList::AppendRecords(platform::ByteReader& in, int count,
                                                     PlanVersion version) {
  Reserve(Count() + count);
  for (int k = 0; k < count; ++k) {
    const uint16_t type = in.U16();
    if (!in.ok()) return EntryCheck::Short;
    if (type != kTypePlanRow) return EntryCheck::Invalid;
    const char* record = in.Take(RowRecordSize(version));
    if (!record) return EntryCheck::Short;
    if (!AppendRecord(reinterpret_cast<const uint8_t*>(record), version)) {
      RemoveLast();
      return EntryCheck::Invalid;
    }
  }
  return EntryCheck::Ok;
}

TPlanRowList::EntryCheck TPlanRowList::AppendEntries(platform::ByteReader& in, int count) {
  // The rows are their entries only where the bytes of a number lie as in the file.
  if constexpr (std::endian::native != std::endian::little)
    return AppendRecords(in, count, PlanVersion::V2);
  if (count <= 0) return EntryCheck::Ok;
  const size_t first = rows_.size();
  const auto total = static_cast<size_t>(count);
  rows_.reserve(first + total);
  for (size_t k = 0; k < total; ++k) rows_.emplace_back(TPlanRow::Uninitialized{});
  auto* bytes = reinterpret_cast<char*>(rows_.data() + first);
  const size_t got = in.ReadInto(bytes, total * kRowEntrySize);
  const size_t complete = got / kRowEntrySize;
  // The entries are judged in their order, as AppendRecords judges them: the type number first,
  // then the record.
  for (size_t k = 0; k < complete; ++k) {
    TPlanRow& row = rows_[first + k];
    if (row.Days[0] != kTypePlanRow || row.DaysInYear < 1 || row.DaysInYear > TPlanRow::kMaxDays) {
      rows_.resize(first + k);
      return EntryCheck::Invalid;
    }
    row.Days[0] = 0;
  }
  if (complete == total) return EntryCheck::Ok;
  const char* partial = bytes + complete * kRowEntrySize;
  const bool wrongType =
      got % kRowEntrySize >= 2 &&
      (static_cast<uint8_t>(partial[0]) | (static_cast<uint8_t>(partial[1]) << 8)) != kTypePlanRow;
  rows_.resize(first + complete);
  return wrongType ? EntryCheck::Invalid : EntryCheck::Short;
}

void TPlanRowList::WriteEntries(platform::ByteWriter& out) const {
  if (rows_.empty()) return;
  if constexpr (std::endian::native == std::endian::little) {
    // The rows are their entries; only the type numbers are filled in.
    char* p = out.Append(rows_.data(), rows_.size() * kRowEntrySize);
    for (size_t k = 0; k < rows_.size(); ++k, p += kRowEntrySize) {
      p[0] = static_cast<char>(kTypePlanRow & 0xFF);
      p[1] = static_cast<char>(kTypePlanRow >> 8);
    }
  } else {
    for (const TPlanRow& row : rows_) {
      out.U16(kTypePlanRow);
      row.Store(out);
    }
  }
}

namespace {

// The largest plan file there can be: the longest header and recorded names,
// and the most rows a list holds, each with its type number. A larger file is
// refused before it is read.
constexpr uint64_t kMaxPlanFileSize =
    31 + 2 * 256 + 4 + 2 + 6 + uint64_t{platform::kMaxListEntries} * (2 + kRowRecordSizeV2);

void ShowInvalidFile(const std::string& path) {
  ShowText(Format(GetText(Text::FileInvalid), path), GetText(Text::Attention),
           platform::Icon::Stop);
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

// The figures of every row worked out anew from its day words, so that a plan stored by an
// older program, whose figures counted differently, shows what the days say. The plan does not
// count as changed by it.
void ComputeAllRows(TPlan& plan) {
  for (TPlanRow& row : plan.Rows) row.Compute(0, 0);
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
    if (CurrentCalendar()) calendarFlags.SetCalendarFlags(year, *CurrentCalendar());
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

namespace {

enum class LoadResult { Ok, Invalid, Damaged };

// Everything behind the header.
LoadResult ReadBody(TPlan& plan, platform::ByteReader& in, PlanVersion version,
                    const std::string& planFile) {
  const std::string departmentPath = in.ShortString();
  plan.CalendarFileName = in.ShortString();
  // The stamp, the year and the list head are there before the year is examined, so that a file
  // cut short among them counts as damaged rather than invalid.
  if (!in.Need(4 + 2 + 6)) return LoadResult::Damaged;
  plan.CalendarTime = in.U32();
  plan.Year = in.I16();
  // Every day of a plan is a day of the calendar's range; a year outside it
  // comes only from a damaged file and would send the date arithmetic
  // outside its tables.
  if (plan.Year < kFirstYear || plan.Year > kLastYear) return LoadResult::Invalid;
  // A count beyond the bytes there is a damaged file; nothing is made for
  // rows that are not there.
  platform::ListHeader header;
  if (!platform::ReadListHeader(in, header, 2 + RowRecordSize(version))) return LoadResult::Damaged;
  plan.Rows.Clear();
  plan.Rows.Shape = TListShape{header.Limit > 0 ? header.Limit : int16_t{10},
                               header.Delta > 0 ? header.Delta : int16_t{5}};
  const TPlanRowList::EntryCheck rows = version == PlanVersion::V2
                                            ? plan.Rows.AppendEntries(in, header.Count)
                                            : plan.Rows.AppendRecords(in, header.Count, version);
  if (rows == TPlanRowList::EntryCheck::Invalid) return LoadResult::Invalid;
  if (rows == TPlanRowList::EntryCheck::Short) return LoadResult::Damaged;
  if (version == PlanVersion::V0) {
    // The oldest files name no usable calendar: the one in force now is taken.
    plan.CalendarFileName = CurrentCalendar() ? CurrentCalendar()->FileName() : std::string();
    plan.CalendarTime = CalendarStamp(plan.CalendarFileName);
  }
  // A plan belongs to its department; without one it cannot be opened.
  if (LastComponent(departmentPath).empty()) return LoadResult::Invalid;
  plan.Department = OpenDepartment(LastComponent(departmentPath), planFile);
  return LoadResult::Ok;
}

// Reads a plan from the start of its file. reportDamage tells the user of a file that ends too
// soon or cannot be read.
template <class Report>
void LoadPlan(TPlan& plan, platform::ByteReader& in, const std::string& fileName,
              const Report& reportDamage) {
  plan.Valid = false;
  plan.Department = nullptr;
  plan.Rows.Clear();
  plan.CalendarFileName.clear();
  const std::optional<PlanVersion> version = VersionOfHeader(in.Peek(kPlanHeaderV1.size()));
  if (!version) {
    ShowInvalidFile(fileName);
    return;
  }
  plan.LoadedVersion = *version;
  in.Skip(HeaderSize(*version));

  WaitCursor wait;
  switch (ReadBody(plan, in, *version, fileName)) {
    case LoadResult::Ok:
      plan.Valid = plan.Department != nullptr;
      break;
    case LoadResult::Invalid:
      ShowInvalidFile(fileName);
      break;
    case LoadResult::Damaged:
      reportDamage();
      break;
  }
  if (!plan.Valid) {
    plan.Rows.Clear();
    plan.Department = nullptr;
  }
}

}  // namespace

void TPlan::Load(TNamedBufStream& stream) {
  LoadPlan(*this, stream.In(), stream.FileName(), [&stream] { stream.CheckRead(); });
}

void TPlan::LoadFile(const std::string& path) {
  Valid = false;
  Department = nullptr;
  Rows.Clear();
  CalendarFileName.clear();
  // A plan of a thousand rows is close to a megabyte. Its head is read through a small piece,
  // the rows of the current version straight from the file into their place (see
  // AppendEntries), so the bytes are copied once; older versions' rows are made from the
  // pieces as they come.
  platform::FileByteSource file;
  const int code = file.Open(platform::ResolvePath(path), kMaxPlanFileSize);
  DiskStamp = file.Stamp();
  if (code == platform::kFileTooLarge) {
    ShowInvalidFile(path);
    return;
  }
  if (code != platform::dos::kOk) {
    IOErrorRetry(code, path);
    return;
  }
  platform::ByteReader in(file, file.Size(), 16 * 1024);
  in.Peek(kPlanHeaderV1.size());
  if (file.ReadFailed()) {
    IOErrorRetry(file.ErrorCode(), path);
    return;
  }
  LoadPlan(*this, in, path, [&file, &path] { IOErrorRetry(file.ErrorCode(), path); });
}

void TPlan::Write(platform::ByteWriter& out) const {
  const std::string& departmentFile = Department ? Department->FileName : std::string();
  // The size of the file is known before it is written: the writer grows once.
  const auto nameSize = [](const std::string& name) {
    return 1 + std::min<size_t>(name.size(), 255);
  };
  out.Reserve(out.Size() + kPlanHeader.size() + nameSize(departmentFile) +
              nameSize(CalendarFileName) + 4 + 2 + 6 +
              static_cast<size_t>(Rows.Count()) * (2 + kRowRecordSizeV2));
  out.Bytes(kPlanHeader);
  out.ShortString(departmentFile);
  out.ShortString(CalendarFileName);
  out.U32(CalendarTime);
  out.I16(Year);
  platform::ListHeader header;
  header.Count = static_cast<int16_t>(Rows.Count());
  header.Limit = Rows.Shape.LimitFor(static_cast<size_t>(Rows.Count()));
  header.Delta = Rows.Shape.Delta;
  platform::WriteListHeader(out, header);
  Rows.WriteEntries(out);
}

bool TPlan::Store(TNamedBufStream& stream) {
  if (!Modified) return true;
  WaitCursor wait;
  Write(stream.Out());
  if (!stream.Commit()) return false;
  Modified = false;
  return true;
}

std::string PlanFileName(const std::string& departmentFile, int year) {
  std::string digits = std::to_string(year);
  while (digits.size() > 3) digits.erase(0, 1);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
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

bool NoticeLostLock(TPlan& plan) {
  if (plan.LockLost || plan.ReadOnly || !plan.Lock.Held()) return false;
  if (!plan.Lock.Lost()) return false;
  plan.LockLost = true;
  return true;
}

bool RowsInStep(const TPlan& plan) {
  if (!plan.Department) return true;
  if (IsJournalActive(JournalName(plan.FileName))) return true;
  return plan.Rows.Count() == static_cast<int>(plan.Department->Employees.size());
}

std::string RowsOutOfStepMessage(const TPlan& plan, Text text) {
  const int employees = plan.Department ? static_cast<int>(plan.Department->Employees.size()) : 0;
  return Format(GetText(text), platform::ResolvePath(plan.FileName), plan.Rows.Count(),
                plan.Department ? platform::ResolvePath(plan.Department->FileName) : std::string(),
                employees);
}

EditRefusal MayChangePlan(TPlan& plan) {
  if (plan.RowsOutOfStep) return EditRefusal::RowsOutOfStep;
  if (!plan.ReadOnly) return EditRefusal::None;
  if (plan.WriteProtected) return EditRefusal::WriteProtected;
  // The planner or the change that held the file may have let go of it since it was opened.
  const std::string path = platform::ResolvePath(plan.FileName);
  platform::LockHolder holder;
  if (plan.Lock.Acquire(path, &holder) == platform::TFileLock::Result::HeldByOther) {
    plan.HeldBy = holder;
    return plan.HeldByChange ? EditRefusal::ChangeUnderWay : EditRefusal::HeldByOther;
  }
  // Changes made here on a copy older than the file would be lost or overwrite the newer one.
  if (plan.DiskStamp.Exists && platform::StampOfFile(path) != plan.DiskStamp) {
    plan.Lock.Release();
    return EditRefusal::ChangedElsewhere;
  }
  plan.ReadOnly = false;
  plan.HeldByChange = false;
  return EditRefusal::None;
}

std::string EditRefusalMessage(const TPlan& plan, EditRefusal why) {
  const std::string path = platform::ResolvePath(plan.FileName);
  switch (why) {
    case EditRefusal::None:
      return std::string();
    case EditRefusal::HeldByOther:
      return Format(GetText(Text::ReadOnlyHeldBy), path, plan.HeldBy.Describe());
    case EditRefusal::ChangeUnderWay:
      return Format(GetText(Text::ReadOnlyChangeUnderWay), path, plan.HeldBy.Describe());
    case EditRefusal::WriteProtected:
      return Format(GetText(Text::ReadOnlyWriteProtected), path);
    case EditRefusal::RowsOutOfStep:
      return RowsOutOfStepMessage(plan, Text::ReadOnlyRowsOutOfStep);
    case EditRefusal::ChangedElsewhere:
      return Format(GetText(Text::ReadOnlyChangedElsewhere), path);
  }
  return std::string();
}

std::vector<std::unique_ptr<TPlan>>& OpenPlans() {
  return TPlanSlot::Current().Open;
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
    // A change of the department's files that a crash interrupted is
    // finished or undone before the plan is read; one that another process
    // still makes is waited for a short time.
    const std::optional<platform::LockHolder> underWay = AwaitChangeUnderWay(full);
    if (underWay && GetChangeUnderWayAnswer() == ChangeUnderWayAnswer::Refuse) {
      ShowChangeUnderWay(full, *underWay);
      return nullptr;
    }
    // The temporary file of a save that was killed goes.
    platform::RemoveStaleTemporaries(platform::ResolvePath(full));
    auto plan = std::make_unique<TPlan>();
    // Another running planner that holds the file open makes this copy read-only. The lock is
    // taken before the file is read, so that no other save can come between reading the file
    // and holding it (a save in the same second and of the same size would go unnoticed).
    platform::LockHolder holder;
    if (underWay) {
      plan->ReadOnly = true;
      plan->HeldByChange = true;
      plan->HeldBy = *underWay;
    } else if (plan->Lock.Acquire(full, &holder) == platform::TFileLock::Result::HeldByOther) {
      plan->ReadOnly = true;
      plan->HeldBy = holder;
    }
    plan->LoadFile(full);
    plan->FileName = full;
    if (!plan->IsValid()) return nullptr;
    ComputeAllRows(*plan);
    // The groups may still hold the staffing of an earlier copy of this plan.
    InvalidateStaffing(*plan->Department);
    if (!RowsInStep(*plan)) {
      // The planner shows such a plan read-only and says why; the tool says so when a command
      // would save it.
      plan->RowsOutOfStep = true;
      plan->ReadOnly = true;
      // A plan that is only looked at holds nobody else off.
      plan->Lock.Release();
      if (GetChangeUnderWayAnswer() == ChangeUnderWayAnswer::OpenReadOnly) {
        ShowText(RowsOutOfStepMessage(*plan, Text::PlanRowsOutOfStepReadOnly),
                 GetText(Text::Attention), platform::Icon::Exclamation);
      }
    }
    if (!plan->ReadOnly && !platform::MayWriteFile(platform::ResolvePath(full))) {
      plan->ReadOnly = true;
      plan->WriteProtected = true;
    }
    plan->Holders = 1;
    OpenPlans().push_back(std::move(plan));
    return OpenPlans().back().get();
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return nullptr;
  }
}

void ClosePlan(TPlan* plan) {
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
  if (plan.RowsOutOfStep) {
    ShowText(RowsOutOfStepMessage(plan, Text::PlanRowsOutOfStepNotSaved), GetText(Text::Attention),
             platform::Icon::Stop);
    return false;
  }
  const std::string path = platform::ResolvePath(plan.FileName);
  if (plan.ReadOnly && !plan.WriteProtected) {
    // The other planner may have let go of the file since it was opened here.
    platform::LockHolder holder;
    if (plan.Lock.Acquire(path, &holder) == platform::TFileLock::Result::HeldByOther) {
      plan.HeldBy = holder;
      ShowText(Format(GetText(Text::FileHeldBy), path, holder.Describe()), GetText(Text::Attention),
               platform::Icon::Stop);
      return false;
    }
    plan.ReadOnly = false;
    plan.HeldByChange = false;
  }
  // Another machine may have taken the lock since the last touch, or together with this one
  // where its creation is not exclusive (SMB through smbnetfs): the save asks as for a lock taken
  // away, rather than overwrite what that machine saves.
  if (!plan.LockLost && plan.Lock.Held() && plan.Lock.Lost()) plan.LockLost = true;
  if (plan.LockLost) {
    // Another machine removed the lock: it may have changed the file meanwhile. Saving anyway
    // takes the lock again first, and still asks below when the file has changed.
    if (ShowText(Format(GetText(Text::LockLostSaveQuestion), path), GetText(Text::Attention),
                 platform::Icon::Question,
                 platform::Buttons::YesNoDefaultNo) != platform::Answer::Yes) {
      return false;
    }
    plan.Lock.Release();
    platform::LockHolder holder;
    if (plan.Lock.Acquire(path, &holder) == platform::TFileLock::Result::HeldByOther) {
      plan.HeldBy = holder;
      ShowText(Format(GetText(Text::FileHeldBy), path, holder.Describe()), GetText(Text::Attention),
               platform::Icon::Stop);
      return false;
    }
    plan.LockLost = false;
  }
  // Someone else may have written the file since it was read here.
  if (plan.DiskStamp.Exists && platform::StampOfFile(path) != plan.DiskStamp &&
      ShowText(Format(GetText(Text::FileChangedOnDisk), path), GetText(Text::Attention),
               platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes) {
    return false;
  }
  TNamedBufStream stream(plan.FileName, TNamedBufStream::Mode::Write);
  if (plan.Store(stream)) {
    plan.DiskStamp = platform::StampOfFile(path);
    return true;
  }
  stream.ClearError();
  return false;
}

bool ReloadPlan(TPlan& plan) {
  try {
    TPlan fresh;
    fresh.LoadFile(plan.FileName);
    if (!fresh.Valid || !fresh.Department) return false;
    ComputeAllRows(fresh);
    plan.CalendarFileName = std::move(fresh.CalendarFileName);
    plan.CalendarTime = fresh.CalendarTime;
    plan.Year = fresh.Year;
    plan.Rows = std::move(fresh.Rows);
    plan.Department = fresh.Department;
    plan.LoadedVersion = fresh.LoadedVersion;
    plan.DiskStamp = fresh.DiskStamp;
    plan.Modified = false;
    plan.RowsOutOfStep = !RowsInStep(plan);
    if (plan.RowsOutOfStep) plan.ReadOnly = true;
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

std::vector<TLeaveOnNewHoliday> ReworkForCalendar(TPlan& plan) {
  std::vector<TLeaveOnNewHoliday> removed;
  constexpr DayWord kFree = dkWeekend | dkHoliday;
  const int days = DaysInYear(plan.Year);
  for (int r = 0; r < plan.Rows.Count(); ++r) {
    TPlanRow& row = plan.Rows[r];
    const TPlanRow before = row;
    // The calendar's flags of every day are taken anew: a holiday switched off on a weekend
    // keeps no holiday flag.
    for (int d = 1; d <= days && d <= TPlanRow::kMaxDays; ++d) {
      DayWord& f = row.Days[static_cast<size_t>(d)];
      f = static_cast<DayWord>(f & ~kFree);
    }
    row.SetCalendarFlags(plan.Year);
    const TEmployee* employee =
        plan.Department && r < static_cast<int>(plan.Department->Employees.size())
            ? &plan.Department->Employees[static_cast<size_t>(r)]
            : nullptr;
    TLeaveOnNewHoliday taken;
    taken.Row = r;
    int weekday = Weekday(1, 1, plan.Year);  // [0, 6]
    for (int d = 1; d <= days && d <= TPlanRow::kMaxDays; ++d, weekday = (weekday + 1) % 7) {
      const DayWord old = before.Days[static_cast<size_t>(d)];
      DayWord& f = row.Days[static_cast<size_t>(d)];
      if ((old & kFree) == (f & kFree) || !employee) continue;
      const bool worksByWeekday = !employee->IsOff(weekday);
      const bool wasHoliday = old & dkHoliday;
      const bool isHoliday = f & dkHoliday;
      if (isHoliday && !wasHoliday) {
        // Work on the new holiday stays only where the user marked it: on a day the employee
        // would not have worked by his weekdays.
        if (worksByWeekday) f = static_cast<DayWord>(f & ~dkWorkday);
        if (f & (dkLeave | dkHalfDay)) {
          f = static_cast<DayWord>(f & ~(dkLeave | dkHalfDay));
          taken.Days.push_back(d);
        }
      } else if (wasHoliday && !isHoliday) {
        // Work marked on the former holiday stays; otherwise the weekdays decide.
        if (!(old & dkWorkday) && worksByWeekday) f = static_cast<DayWord>(f | dkWorkday);
      }
    }
    row.Compute(0, 0);
    if (!taken.Days.empty()) removed.push_back(std::move(taken));
  }
  plan.Modified = true;
  plan.CalendarTime = CalendarStamp(plan.CalendarFileName);
  if (plan.Department) InvalidateStaffing(*plan.Department);
  return removed;
}

std::string LeaveOnNewHolidaysText(const TPlan& plan,
                                   const std::vector<TLeaveOnNewHoliday>& removed) {
  if (removed.empty()) return std::string();
  std::string list;
  for (const TLeaveOnNewHoliday& r : removed) {
    if (!list.empty()) list += "; ";
    const bool named =
        plan.Department && r.Row < static_cast<int>(plan.Department->Employees.size());
    list += named ? DisplayName(plan.Department->Employees[static_cast<size_t>(r.Row)])
                  : Format("Zeile %d", r.Row + 1);
    list += ":";
    for (const int d : r.Days) {
      int16_t day = 0;
      int16_t month = 0;
      DayOfYearToDate(d, day, month, plan.Year);
      list += Format(" %d.%d.", day, month);
    }
  }
  return Format(GetText(Text::LeaveOnNewHolidaysRemoved), list);
}

bool CreatePlanFile(TDepartment& department, int year, NewPlan isNew, std::string* pathOut) {
  const std::string path = PlanFileName(department, year);
  if (pathOut) *pathOut = path;
  if (platform::FileExists(path)) {
    if (isNew == NewPlan::Yes) {
      ShowText(GetText(Text::FileExists), GetText(Text::Attention), platform::Icon::Information);
    }
    return true;
  }
  if (isNew == NewPlan::No &&
      ShowText(Format(GetText(Text::NewFileQuestion), path), GetText(Text::Attention),
               platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes) {
    return false;
  }
  WaitCursor wait;
  TPlan plan;
  const std::string calendarFile =
      CurrentCalendar() ? CurrentCalendar()->FileName() : std::string();
  if (!plan.Init(path, calendarFile, static_cast<int>(department.Employees.size()), year,
                 &department))
    return false;
  plan.Modified = true;
  TNamedBufStream stream(path, TNamedBufStream::Mode::Write);
  return plan.Store(stream);
}

}  // namespace zep
