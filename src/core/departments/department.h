// A department file's employees and groups, its three file versions, and the shared list of loaded
// departments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/common/name_collation.h"
#include "core/common/named_stream.h"
#include "core/departments/employee.h"
#include "core/departments/group.h"
#include "platform/byte_stream.h"
#include "platform/files.h"

namespace zep {

// The headers of the department file, each ending in 0x1A, without a length byte.
extern const std::string kDepartmentHeader;    // current version, 47 bytes
extern const std::string kDepartmentHeaderV1;  // 33 bytes, names in the DOS character set
extern const std::string kDepartmentHeaderV2;  // 38 bytes, names in the DOS character set

// The capacity and growth step a stored list is written with. A list this
// program creates starts with room for 20 and grows by 10; a list read from
// a file keeps the capacity and step it was read with. The capacity never
// shrinks, as the lists of the file format never did.
struct TListShape {
  int16_t Limit = 20;
  int16_t Delta = 10;

  // The capacity for count entries: Limit, grown by Delta as often as
  // needed, at most platform::kMaxListEntries.
  int16_t LimitFor(size_t count) const;
};

class TDepartment {
 public:
  // File versions, as Load met them.
  enum class Version { Current = 0, V1 = 1, V2 = 2 };

  explicit TDepartment(std::string fileName = {}) : FileName(std::move(fileName)) {}

  // Reads the department from an opened stream. False when the file is not
  // a department file (message 200 shown) or is damaged (the stream has
  // reported the read error); then both lists are empty. Version-1 files
  // get their duplicate numbers repaired (message 313) and their member
  // positions turned into numbers, and are marked Modified.
  bool Load(TNamedBufStream& stream);
  // The same from bytes. An unknown header shows message 200; damaged bytes
  // are not reported here but returned as Damaged. Unless the result is Ok,
  // both lists are empty.
  enum class LoadResult { Ok, UnknownHeader, Damaged };
  LoadResult LoadBytes(platform::ByteReader& in);

  // Writes the current version into a stream opened for writing and commits
  // it. Modified becomes false unless the stream reports an error.
  bool Store(TNamedBufStream& stream);
  // The bytes of the current version.
  void Write(platform::ByteWriter& out) const;

  std::string FileName;  // full path; not stored in the file
  std::vector<TEmployee> Employees;
  std::vector<TGroup> Groups;
  TListShape EmployeeShape;
  TListShape GroupShape;
  bool Modified = false;
  // The file's size and time stamp when it was read or last written here, so that writing
  // it can tell that someone else has written it since.
  platform::FileStamp DiskStamp;
  // The version the department was read from.
  Version LoadedVersion = Version::Current;
  // The row of each employee number as EmployeePosition last found them. The list of employees
  // changes in many places; every answer is checked against it, and the index is made anew
  // when an answer does not hold.
  mutable std::unordered_map<int32_t, int> PositionIndex;
};

// True when the extension of the name's last component is ".ABT" (any case).
bool IsDepartmentFile(const std::string& name);

// Every department loaded in the engine context bound on this thread, in loading order. The
// list owns them; they stay until the context ends.
std::vector<std::unique_ptr<TDepartment>>& LoadedDepartments();
// Empties LoadedDepartments (for the tool and for tests).
void ForgetLoadedDepartments();

// The full path OpenDepartment uses for a name: a plan file's directory
// replaces the name's own, ".ABT" is added when the name has no extension
// (unless the name exists as it stands and the one with ".ABT" does not),
// the path is made absolute and matched without regard to case; a file
// that does not exist gets the system's upper-case spelling. Empty when
// the base name is empty.
std::string DepartmentPath(const std::string& path, const std::string& planFile = {});

// The shared department of a file: the loaded one when a department of the
// same file (whatever the spelling of its name) is in LoadedDepartments,
// otherwise the file is loaded and added. Nullptr when it cannot be loaded;
// the user has been told why.
TDepartment* OpenDepartment(const std::string& path, const std::string& planFile = {});
// Says that the caller no longer needs the department; it stays loaded.
void ReleaseDepartment(TDepartment* department);
// A new, empty department for a file that does not exist yet, added to
// LoadedDepartments; nullptr for a name that gives no path.
TDepartment* NewDepartment(const std::string& path);

// Writes the department's file the way every editor does: the old file is
// copied to its backup, then the file is replaced atomically. False when
// nothing was written (the user has been told).
bool WriteDepartmentFile(TDepartment& department);

// The first employee in list order with that number, or nullptr.
TEmployee* FindEmployee(TDepartment& department, int32_t number);
const TEmployee* FindEmployee(const TDepartment& department, int32_t number);
// The position of the first employee with that number, or -1.
int EmployeePosition(const TDepartment& department, int32_t number);
// The smallest n >= 1 that no employee carries.
int16_t NextFreeNumber(const TDepartment& department);

enum class SortKey { Name, FirstName, Number };
enum class SortDirection { Ascending, Descending };
// The employees' positions in sorted order: entry i of the result is the
// current position of the employee that comes i-th. Each employee, taken in
// list order, goes in front of the first entry that is not smaller, so
// equal employees come out in the reverse of their order. Names compare by
// the collation when one is given, else by character code after upper-casing
// them when the case does not count.
std::vector<size_t> SortOrder(const TDepartment& department, SortKey key, SortDirection direction,
                              CaseSensitivity caseSensitivity,
                              const NameCollation& collation = nullptr);

}  // namespace zep
