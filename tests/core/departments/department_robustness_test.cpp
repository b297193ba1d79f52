// Damaged and hostile department, user-kind and user files: every cut, thousands of changed bytes
// and extreme counts end in a usable object or a message, never in a crash, a hang or a huge
// allocation.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/departments/department.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "department_bytes.h"
#include "platform/byte_stream.h"
#include "platform/scripted_host.h"
#include "platform/text.h"
#include "support/damaged_files.h"
#include "support/test_host.h"

namespace zep {
namespace {

using testing_support::ForEachDamagedForm;
using testing_support::ScratchDir;

// A host that answers every question with its safe answer (cancel, no),
// so that no retry prompt reads a damaged file twice.
class QuietHost : public platform::ScriptedHost {
 public:
  QuietHost() {
    OnUnexpected = [](const std::string&) {};
    Install();
  }
};

TDepartment SomeDepartment() {
  TDepartment d;
  for (int n = 1; n <= 3; ++n) {
    TEmployee e(n);
    e.Name = "Name" + std::to_string(n);
    e.FirstName = "Vorname";
    e.LeaveDays = static_cast<int16_t>(25 + n);
    d.Employees.push_back(e);
  }
  TGroup all("Alle");
  all.MinStaff = 2;
  for (uint16_t n = 1; n <= 3; ++n) all.AddMember(n);
  d.Groups.push_back(all);
  TGroup none("Leer");
  d.Groups.push_back(none);
  return d;
}

// What the editors and the plans rely on in a department they were given:
// members ascending without repeats, room in the lists for their entries,
// and bytes that read back as the same department.
void CheckDepartment(const TDepartment& department) {
  for (const TGroup& g : department.Groups) {
    ASSERT_TRUE(std::is_sorted(g.Members.begin(), g.Members.end()));
    ASSERT_EQ(std::adjacent_find(g.Members.begin(), g.Members.end()), g.Members.end());
  }
  ASSERT_GE(department.EmployeeShape.LimitFor(department.Employees.size()),
            static_cast<int>(department.Employees.size()));
  ASSERT_GE(department.GroupShape.LimitFor(department.Groups.size()),
            static_cast<int>(department.Groups.size()));
  platform::ByteWriter out;
  department.Write(out);
  const std::string bytes = out.Take();
  TDepartment again;
  platform::ByteReader in(bytes);
  ASSERT_EQ(again.LoadBytes(in), TDepartment::LoadResult::Ok);
  platform::ByteWriter rewritten;
  again.Write(rewritten);
  ASSERT_EQ(rewritten.Data(), bytes);
}

TEST(DamagedDepartmentFiles, EveryCutChangedByteAndExtremeCountInEveryVersionIsHandled) {
  using namespace department_bytes;
  QuietHost host;
  ScratchDir dir;
  ForgetLoadedDepartments();

  platform::ByteWriter current;
  SomeDepartment().Write(current);
  const std::string employees =
      EmployeeList({{1, "Meier", "Anna"}, {1, "Adam", "Bert"}, {7, "Kurz", ""}});
  const std::string groups = GroupList({{"Team", 1, {0, 1, 2, 9}}, {"Rest", 0, {2}}});
  const struct {
    const char* version;
    std::string bytes;
    size_t header;
  } goods[] = {
      {"current", current.Take(), kCurrent.size()},
      {"version 1", kVersion1 + employees + groups, kVersion1.size()},
      {"version 2", kVersion2 + employees + groups, kVersion2.size()},
  };

  int accepted = 0;
  int refused = 0;
  uint32_t seed = 1996;
  for (const auto& good : goods) {
    SCOPED_TRACE(good.version);
    ForEachDamagedForm(
        good.bytes, seed++, 1000,
        [&](const std::string& bytes, const std::string& what) {
          SCOPED_TRACE(what);
          host.TakeMessages();
          const TDepartment* department = OpenDepartment(dir.Write("VERKAUF.ABT", bytes));
          if (department) {
            ++accepted;
            CheckDepartment(*department);
          } else {
            ++refused;
            ASSERT_FALSE(host.TakeMessages().empty());
          }
          ForgetLoadedDepartments();
        },
        good.header);
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

// The largest list a file can hold, in the oldest version, with every
// employee under the same number: each one after the first is renumbered
// with a message. (Repairing such a list once took time that grew with the
// square of its length, many seconds for this one.)
TEST(DamagedDepartmentFiles, AFullListOfDuplicateNumbersIsRepairedInSaneTime) {
  using namespace department_bytes;
  QuietHost host;
  std::vector<Employee> many(static_cast<size_t>(platform::kMaxListEntries), Employee{5, "X", ""});
  const std::string bytes = kVersion1 + EmployeeList(many) + GroupList({{"Alle", 1, {0, 32766}}});
  TDepartment department;
  platform::ByteReader in(bytes);
  ASSERT_EQ(department.LoadBytes(in), TDepartment::LoadResult::Ok);
  // One message tells how many numbers were replaced, not one per employee.
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text),
            std::to_string(many.size() - 1) +
                " Mitarbeiternummern waren mehrfach vergeben und wurden durch freie Nummern "
                "ersetzt!");
  std::vector<int32_t> numbers;
  for (const TEmployee& e : department.Employees) numbers.push_back(e.Number);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
  CheckDepartment(department);
}

TEST(DamagedUserKindFiles, EveryCutChangedByteAndExtremeValueIsHandled) {
  QuietHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  TUserKindTable table{};
  for (int i = 0; i < kUserKindCount; ++i) {
    table[static_cast<size_t>(i)].Active = i % 2;
    table[static_cast<size_t>(i)].CountsAs = static_cast<uint8_t>(i % 4);
    table[static_cast<size_t>(i)].Symbol = static_cast<uint8_t>('a' + i);
    table[static_cast<size_t>(i)].SetName(i == 3 ? "" : "Art mit langem Namen" + std::to_string(i));
  }
  const TUserKindTable before = UserKinds();
  int accepted = 0;
  int refused = 0;
  ForEachDamagedForm(
      UserKindBytes(table), 322, 2000,
      [&](const std::string& bytes, const std::string& what) {
        SCOPED_TRACE(what);
        host.TakeMessages();
        UserKinds() = TUserKindTable{};
        dir.Write(kUserKindFileName, bytes);
        bool quit = false;
        if (LoadUserKinds([&] { quit = true; })) {
          ++accepted;
          ASSERT_FALSE(quit);
          for (const TUserKind& kind : UserKinds()) {
            ASSERT_LE(kind.NameText().size(), 20u);
            ASSERT_FALSE(kind.NameText().empty());
            ASSERT_LE(static_cast<int>(kind.Counts()), 3);
          }
        } else {
          ++refused;
          ASSERT_TRUE(quit);
          ASSERT_FALSE(host.TakeMessages().empty());
          ASSERT_TRUE(SameUserKinds(UserKinds(), TUserKindTable{}));
        }
      },
      kUserKindHeader.size());
  UserKinds() = before;
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

TEST(DamagedUserFiles, EveryCutChangedByteAndExtremeCountIsHandled) {
  QuietHost host;
  ScratchDir dir;
  const std::string key = UserFileKey();
  TUserFile good;
  good.LoginSwitch = 1;
  // Old files hold plain passwords; a hash is long and ends the file in
  // many bytes no count describes.
  good.Users = {{"ANNA", "geheim"}, {"BERT", "$argon2id$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA"}, {"", ""}};
  int accepted = 0;
  int refused = 0;
  ForEachDamagedForm(
      UserFileBytes(good, key), 4711, 2000,
      [&](const std::string& bytes, const std::string& what) {
        SCOPED_TRACE(what);
        TUserFile file;
        const UserFileStatus status = ParseUserFile(bytes, key, file);
        if (status == UserFileStatus::Ok) {
          ++accepted;
          ASSERT_EQ(ParseUserFile(UserFileBytes(file, key), key, file), UserFileStatus::Ok);
        } else {
          ++refused;
          ASSERT_TRUE(file.Users.size() <= 32767u);
        }
        // The login over the same bytes: whoever is asked cancels, so that
        // a refusal without a message can only be that cancel.
        host.TakeMessages();
        bool asked = false;
        const bool goOn = Login(
            [&]() -> std::optional<LoginCredentials> {
              asked = true;
              return std::nullopt;
            },
            dir.Write(kUserFileName, bytes));
        if (status != UserFileStatus::Ok) {
          ASSERT_FALSE(goOn);
          ASSERT_FALSE(host.TakeMessages().empty());
        } else if (!goOn) {
          ASSERT_TRUE(asked);
        }
      },
      kUserFileHeader.size());
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace zep
