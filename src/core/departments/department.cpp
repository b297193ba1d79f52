// The department file in its three versions, the loaded departments, lookups and the sort order.
#include "core/departments/department.h"

#include <sys/stat.h>

#include <algorithm>
#include <new>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/common/file_services.h"
#include "core/common/format.h"
#include "core/common/journal.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/common/wait.h"
#include "core/departments/department_state.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {

const std::string kDepartmentHeader = "Absenzia f. Windows Abteilungsdefinition V.2.0\x1A";
const std::string kDepartmentHeaderV1 = "Absenzia - Abteilungs-Definition\x1A";
const std::string kDepartmentHeaderV2 = "Absenzia - Abteilungsdefinition V 2.0\x1A";

namespace {

// The shape a list read from a file is built with: room for at least its
// entries, at most the largest list.
TListShape ShapeOf(const platform::ListHeader& header) {
  TListShape shape;
  int limit = std::max<int>(header.Limit, header.Count);
  shape.Limit = static_cast<int16_t>(std::min(limit, platform::kMaxListEntries));
  shape.Delta = header.Delta;
  return shape;
}

void WriteList(platform::ByteWriter& out, const TListShape& shape, size_t count) {
  platform::ListHeader header;
  header.Count = static_cast<int16_t>(count);
  header.Limit = shape.LimitFor(count);
  header.Delta = shape.Delta;
  platform::WriteListHeader(out, header);
}

// Files of the first version may give two employees the same number; the
// one further down the list gets the smallest free number, and the user is
// told. The positions of every number and the smallest free number are kept
// up to date as employees are renumbered, so that a list full of repeats is
// repaired in time that grows gently with its length.
void RepairDuplicateNumbers(std::vector<TEmployee>& employees) {
  std::unordered_map<int32_t, std::set<size_t>> positions;
  for (size_t i = 0; i < employees.size(); ++i) positions[employees[i].Number].insert(i);
  int32_t smallestFree = 0;
  int repaired = 0;
  std::string first;
  auto skipUsed = [&] {
    while (positions.count(smallestFree)) ++smallestFree;
  };
  skipUsed();
  for (size_t i = 0; i < employees.size(); ++i) {
    TEmployee& e = employees[i];
    const int16_t k = static_cast<int16_t>(e.Number & 0xFFFF);
    const auto holders = positions.find(k);
    if (holders == positions.end() || *holders->second.begin() == i) continue;
    const int32_t n = smallestFree;
    // A single repair is told with the employee; many are told once, by their count, so that
    // a file full of repeats does not ask for a confirmation per employee.
    if (++repaired == 1) {
      first = Format(GetText(Text::DuplicateNumberReplaced), e.Name.substr(0, 20), k, n);
    }
    const auto old = positions.find(e.Number);
    old->second.erase(i);
    if (old->second.empty()) {
      if (e.Number >= 0 && e.Number < smallestFree) smallestFree = e.Number;
      positions.erase(old);
    }
    e.Number = n;
    positions[n].insert(i);
    skipUsed();
  }
  if (repaired == 1) {
    ShowText(first, GetText(Text::Attention), platform::Icon::Information);
  } else if (repaired > 1) {
    ShowText(Format(GetText(Text::DuplicateNumbersReplaced), repaired), GetText(Text::Attention),
             platform::Icon::Information);
  }
}

// In files of the first version a member is a position in the employee
// list; it becomes that employee's number. A position beyond the list has
// no employee and is dropped.
void ConvertMemberPositions(std::vector<TGroup>& groups, const std::vector<TEmployee>& employees) {
  for (TGroup& g : groups) {
    std::vector<uint16_t> members;
    for (uint16_t position : g.Members) {
      if (position < employees.size()) {
        members.push_back(static_cast<uint16_t>(employees[position].Number & 0xFFFF));
      }
    }
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    g.Members = std::move(members);
  }
}

bool StartsWith(std::string_view bytes, const std::string& header) {
  return bytes.size() >= header.size() && bytes.substr(0, header.size()) == header;
}

}  // namespace

int16_t TListShape::LimitFor(size_t count) const {
  int limit = std::max<int>(Limit, 0);
  const int wanted = static_cast<int>(std::min<size_t>(count, platform::kMaxListEntries));
  while (limit < wanted) {
    if (Delta <= 0) {
      limit = wanted;
      break;
    }
    limit += Delta;
  }
  return static_cast<int16_t>(std::min(limit, platform::kMaxListEntries));
}

TDepartment::LoadResult TDepartment::LoadBytes(platform::ByteReader& in) {
  Employees.clear();
  Groups.clear();
  EmployeeShape = TListShape();
  GroupShape = TListShape();
  Modified = false;
  LoadedVersion = Version::Current;

  const std::string_view rest = in.Data().substr(std::min(in.Position(), in.Data().size()));
  if (StartsWith(rest, kDepartmentHeader)) {
    in.Skip(kDepartmentHeader.size());
  } else if (StartsWith(rest, kDepartmentHeaderV1)) {
    in.Skip(kDepartmentHeaderV1.size());
    LoadedVersion = Version::V1;
  } else if (StartsWith(rest, kDepartmentHeaderV2)) {
    in.Skip(kDepartmentHeaderV2.size());
    LoadedVersion = Version::V2;
  } else {
    ShowMessage(Text::InvalidDepartment, Text::Attention, platform::Icon::Exclamation);
    return LoadResult::UnknownHeader;
  }
  const bool oem = LoadedVersion != Version::Current;

  WaitCursor wait;
  std::vector<TEmployee> employees;
  std::vector<TGroup> groups;
  // A list entry must carry the type of its list: an absent entry (type 0)
  // or one of another type cannot be dropped without shifting the plan rows
  // against the employees, so such a file is refused as damaged.
  platform::ListHeader header;
  if (!platform::ReadListHeader(in, header, kMinEmployeeEntrySize)) return LoadResult::Damaged;
  const TListShape employeeShape = ShapeOf(header);
  employees.reserve(static_cast<size_t>(header.Count));
  for (int i = 0; i < header.Count; ++i) {
    if (in.U16() != kTypeEmployee || !in.ok()) return LoadResult::Damaged;
    TEmployee e;
    if (!e.Load(in)) return LoadResult::Damaged;
    if (oem) {
      e.Name = platform::OemToAnsi(e.Name);
      e.FirstName = platform::OemToAnsi(e.FirstName);
    }
    employees.push_back(std::move(e));
  }
  if (!platform::ReadListHeader(in, header, kMinGroupEntrySize)) return LoadResult::Damaged;
  const TListShape groupShape = ShapeOf(header);
  groups.reserve(static_cast<size_t>(header.Count));
  for (int i = 0; i < header.Count; ++i) {
    if (in.U16() != kTypeGroup || !in.ok()) return LoadResult::Damaged;
    TGroup g;
    if (!g.Load(in)) return LoadResult::Damaged;
    if (oem) g.Name = platform::OemToAnsi(g.Name);
    groups.push_back(std::move(g));
  }

  if (LoadedVersion == Version::V1) {
    RepairDuplicateNumbers(employees);
    ConvertMemberPositions(groups, employees);
  }
  Employees = std::move(employees);
  Groups = std::move(groups);
  EmployeeShape = employeeShape;
  GroupShape = groupShape;
  Modified = LoadedVersion == Version::V1;
  return LoadResult::Ok;
}

bool TDepartment::Load(TNamedBufStream& stream) {
  platform::ByteReader& in = stream.In();
  const LoadResult result = LoadBytes(in);
  if (result == LoadResult::Damaged) {
    // The stream tells the user once, with the file name; nothing of the
    // damaged file is used, so that a later save cannot destroy the rest.
    if (!in.ok()) {
      stream.CheckRead();
    } else {
      stream.Report(platform::dos::kReadError);
    }
    stream.ClearError();
  }
  return result == LoadResult::Ok;
}

void TDepartment::Write(platform::ByteWriter& out) const {
  out.Bytes(kDepartmentHeader);
  WriteList(out, EmployeeShape, Employees.size());
  for (const TEmployee& e : Employees) {
    out.U16(kTypeEmployee);
    e.Store(out);
  }
  WriteList(out, GroupShape, Groups.size());
  for (const TGroup& g : Groups) {
    out.U16(kTypeGroup);
    g.Store(out);
  }
}

bool TDepartment::Store(TNamedBufStream& stream) {
  {
    WaitCursor wait;
    Write(stream.Out());
  }
  const bool ok = stream.Commit() && stream.Good();
  if (!ok) {
    stream.ClearError();
    return false;
  }
  // The lists keep the capacity they were written with.
  EmployeeShape.Limit = EmployeeShape.LimitFor(Employees.size());
  GroupShape.Limit = GroupShape.LimitFor(Groups.size());
  Modified = false;
  return true;
}

bool IsDepartmentFile(const std::string& name) {
  const std::string last = platform::FileNamePart(name);
  const size_t dot = last.rfind('.');
  if (dot == std::string::npos) return false;
  return platform::AnsiUpper(last.substr(dot)) == ".ABT";
}

std::vector<std::unique_ptr<TDepartment>>& LoadedDepartments() {
  return TDepartmentSlot::Current().Loaded;
}

void ForgetLoadedDepartments() {
  LoadedDepartments().clear();
}

namespace {

bool EntryExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// DepartmentPath before a missing file gets the system's spelling: the name
// as the user gave it, for telling that it is not there.
std::string GivenDepartmentPath(const std::string& path, const std::string& planFile) {
  std::string name = platform::FileNamePart(path);
  std::string dir =
      planFile.empty() ? platform::DirectoryPart(path) : platform::DirectoryPart(planFile);
  const size_t dot = name.rfind('.');
  const std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  if (base.empty()) return std::string();
  // A name that is there as it stands, such as /dev/zero, keeps it, so that
  // the message speaks of it rather than of a /dev/ZERO.ABT nobody asked for.
  if (dot == std::string::npos) {
    std::string bare = platform::ExpandPath(dir + name);
    if (EntryExists(bare) && !EntryExists(platform::ExpandPath(dir + name + ".ABT"))) return bare;
    name += ".ABT";
  }
  return platform::ExpandPath(dir + name);
}

}  // namespace

std::string DepartmentPath(const std::string& path, const std::string& planFile) {
  std::string full = GivenDepartmentPath(path, planFile);
  if (!full.empty() && !platform::FileExists(full) && !EntryExists(full))
    full = platform::SystemFileName(full);
  return full;
}

namespace {

constexpr uint64_t kMaxDepartmentFileSize = 32u << 20;

TDepartment* FindLoaded(const std::string& path) {
  // The same name is the same file; only another spelling needs the file system's answer.
  for (auto& d : LoadedDepartments())
    if (d->FileName == path) return d.get();
  const std::string canonical = platform::CanonicalPath(path);
  for (auto& d : LoadedDepartments()) {
    if (platform::CanonicalPath(d->FileName) == canonical) return d.get();
  }
  return nullptr;
}

}  // namespace

TDepartment* OpenDepartment(const std::string& path, const std::string& planFile) {
  try {
    const std::string full = DepartmentPath(path, planFile);
    if (full.empty()) return nullptr;
    if (TDepartment* loaded = FindLoaded(full)) return loaded;

    // A change of the department's files that a crash interrupted is
    // finished or undone before the department is read; one that another
    // process still makes is waited for a short time.
    if (const auto underWay = AwaitChangeUnderWay(full);
        underWay && GetChangeUnderWayAnswer() == ChangeUnderWayAnswer::Refuse) {
      ShowChangeUnderWay(full, *underWay);
      return nullptr;
    }
    // The temporary file of a save that was killed goes.
    platform::RemoveStaleTemporaries(platform::ResolvePath(full));
    // A lock left by a planner that has ended on this machine is cleared away.
    platform::OtherLockHolder(full);
    // Even the longest list of employees with the longest names is below 9 MiB; a file far
    // beyond that is refused before it is read.
    uint64_t size = 0;
    if (platform::FileSize(platform::ResolvePath(full), size) == platform::dos::kOk &&
        size > kMaxDepartmentFileSize) {
      ShowMessage(Text::InvalidDepartment, Text::Attention, platform::Icon::Exclamation);
      return nullptr;
    }
    const platform::FileStamp stamp = platform::StampOfFile(platform::ResolvePath(full));
    // A file that is not there is reported under the name asked for.
    TNamedBufStream stream(
        EntryExists(platform::ResolvePath(full)) ? full : GivenDepartmentPath(path, planFile),
        TNamedBufStream::Mode::Read);
    if (!stream.Open()) return nullptr;
    auto department = std::make_unique<TDepartment>(full);
    department->DiskStamp = stamp;
    if (!department->Load(stream)) return nullptr;
    LoadedDepartments().push_back(std::move(department));
    return LoadedDepartments().back().get();
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
    return nullptr;
  }
}

void ReleaseDepartment(TDepartment*) {}

TDepartment* NewDepartment(const std::string& path) {
  const std::string full = DepartmentPath(path);
  if (full.empty()) return nullptr;
  // A department of that file may still be loaded from an earlier attempt
  // whose file was never written; it is emptied in place, so that every
  // pointer to it stays valid and one file keeps one object.
  if (TDepartment* loaded = FindLoaded(full)) {
    *loaded = TDepartment(full);
    return loaded;
  }
  LoadedDepartments().push_back(std::make_unique<TDepartment>(full));
  return LoadedDepartments().back().get();
}

bool WriteDepartmentFile(TDepartment& department) {
  const std::string& name = department.FileName;
  const std::string path = platform::ResolvePath(name);
  // Another planner may have written the file since it was read here.
  if (department.DiskStamp.Exists && platform::StampOfFile(path) != department.DiskStamp &&
      ShowText(Format(GetText(Text::FileChangedOnDisk), path), GetText(Text::Attention),
               platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes) {
    return false;
  }
  // Without its backup the file is not written; the user has been told why the backup failed,
  // and is told that the department was therefore not saved.
  if (PrepareOverwrite(name, AskFirst::No) == Overwrite::Cancel) {
    ReportNotSaved(path);
    return false;
  }
  // The backup is a copy and the file is replaced atomically, so a failed
  // write leaves the old file under its own name.
  TNamedBufStream stream(name, TNamedBufStream::Mode::Write);
  if (!department.Store(stream)) return false;
  department.DiskStamp = platform::StampOfFile(platform::ResolvePath(name));
  return true;
}

TEmployee* FindEmployee(TDepartment& department, int32_t number) {
  const int row = EmployeePosition(department, number);
  return row < 0 ? nullptr : &department.Employees[static_cast<size_t>(row)];
}

const TEmployee* FindEmployee(const TDepartment& department, int32_t number) {
  const int row = EmployeePosition(department, number);
  return row < 0 ? nullptr : &department.Employees[static_cast<size_t>(row)];
}

int EmployeePosition(const TDepartment& department, int32_t number) {
  const std::vector<TEmployee>& employees = department.Employees;
  auto& index = department.PositionIndex;
  // An answer of the index holds when the row still has that number; otherwise the list has
  // changed since, and the index is made anew, so that a department of 16 380 employees is
  // searched once for a whole import rather than once per line.
  if (const auto it = index.find(number);
      it != index.end() && it->second < static_cast<int>(employees.size()) &&
      employees[static_cast<size_t>(it->second)].Number == number) {
    return it->second;
  }
  index.clear();
  index.reserve(employees.size());
  // The first employee of a number is the one found, as a search from the top finds it.
  for (size_t i = 0; i < employees.size(); ++i)
    index.emplace(employees[i].Number, static_cast<int>(i));
  const auto it = index.find(number);
  return it == index.end() ? -1 : it->second;
}

int16_t NextFreeNumber(const TDepartment& department) {
  std::unordered_set<int32_t> used;
  for (const TEmployee& e : department.Employees) used.insert(e.Number);
  int32_t n = 1;
  while (used.count(n) && n < 32767) ++n;
  return static_cast<int16_t>(n);
}

std::vector<size_t> SortOrder(const TDepartment& department, SortKey key, SortDirection direction,
                              CaseSensitivity caseSensitivity, const NameCollation& collation) {
  const auto& employees = department.Employees;
  std::vector<std::string> names;
  if (key != SortKey::Number) {
    names.reserve(employees.size());
    for (const TEmployee& e : employees) {
      const std::string& name = key == SortKey::Name ? e.Name : e.FirstName;
      // A collation takes the case into account itself.
      names.push_back(collation || caseSensitivity == CaseSensitivity::Sensitive
                          ? name
                          : platform::AnsiUpper(name));
    }
  }
  // <0, 0, >0 of employees a and b; names compare by the collation or by character code.
  auto compare = [&](size_t a, size_t b) -> int {
    if (key == SortKey::Number) {
      const int32_t x = employees[a].Number;
      const int32_t y = employees[b].Number;
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c =
        collation ? collation(names[a], names[b], caseSensitivity) : names[a].compare(names[b]);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  };
  const int sign = direction == SortDirection::Ascending ? 1 : -1;
  std::vector<size_t> order;
  order.reserve(employees.size());
  for (size_t i = 0; i < employees.size(); ++i) {
    auto place = std::lower_bound(order.begin(), order.end(), i, [&](size_t entry, size_t item) {
      return sign * compare(entry, item) < 0;
    });
    order.insert(place, i);
  }
  return order;
}

}  // namespace zep
