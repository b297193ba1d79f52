// Where the files of a user go: the program directory when the user may write it, the user's own
// folders otherwise, with the settings seeded from the program directory and a message once
// per file that cannot be written.
#include "platform/user_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/calendar/calendar.h"
#include "core/common/settings.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_host.h"

namespace {

using testing_support::ScratchDir;
using zep::Text;

// A folder without write permission for the time of a test; for root, who could write it
// anyway, the missing write bits are what makes it read-only to the system.
class ReadOnly {
 public:
  explicit ReadOnly(std::string path, mode_t mode = 0555) : path_(std::move(path)) {
    EXPECT_EQ(::chmod(path_.c_str(), mode), 0);
  }
  ~ReadOnly() { ::chmod(path_.c_str(), 0755); }

 private:
  std::string path_;
};

std::string ReadFile(const std::string& path) {
  std::string bytes;
  platform::ReadWholeFile(path, bytes);
  return bytes;
}

class UserFilesTest : public ::testing::Test {
 protected:
  UserFilesTest() : dir(ScratchDir::AsProgramDirectory::Yes) {
    zep::TUserKindTable shipped{};
    shipped[0].SetName("Kur");
    dir.Write("userdata.zep", zep::UserKindBytes(shipped));
    dir.Write("Z_KAL.KDF", zep::TCalendar().FileImage());
  }
  std::string Config(const std::string& name) const {
    return dir.UserRoot() + "config/zep/" + name;
  }
  std::string Data(const std::string& name) const { return dir.UserRoot() + "data/zep/" + name; }

  ScratchDir dir;
  testing_support::TestHost host;
};

TEST_F(UserFilesTest, AWritableProgramDirectoryKeepsEveryFile) {
  zep::WriteIniInt(Text::SectionDisplay, Text::NameLength, 30);
  zep::UserKinds()[1].SetName("Schule");
  host.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(zep::SaveUserKinds());
  host.TakeMessages();

  EXPECT_EQ(zep::SettingsFileName(), dir.File("ZEPW.INI"));
  EXPECT_EQ(zep::ReadIniInt(Text::SectionDisplay, Text::NameLength, 20), 30);
  EXPECT_EQ(dir.Read("userdata.zep"), zep::UserKindBytes(zep::UserKinds()));
  EXPECT_EQ(zep::FindCalendarFile("Z_KAL.KDF"), dir.File("Z_KAL.KDF"));
  EXPECT_FALSE(platform::DirectoryExists(dir.UserRoot() + "config/zep"));
  EXPECT_FALSE(platform::DirectoryExists(dir.UserRoot() + "data/zep"));
}

TEST_F(UserFilesTest, SettingsOfAReadOnlyProgramDirectoryAreSeededIntoTheUsersFolder) {
  const std::string shipped =
      "[Oberfl\xE4"
      "che]\r\nSpeichern=0\r\n[Anzeige]\r\nNamensl\xE4nge=12\r\n";
  dir.Write("ZEPW.INI", shipped);
  ReadOnly readOnly(dir.Path());
  ASSERT_FALSE(platform::ProgramDirectoryIsWritable());

  // Before the user has a copy, the administrator's defaults are read where they are.
  EXPECT_EQ(zep::ReadIniInt(Text::SectionSurface, Text::KeySave, 1), 0);
  zep::WriteIniInt(Text::SectionDisplay, Text::NameLength, 30);
  EXPECT_EQ(zep::SettingsFileName(), Config("ZEPW.INI"));
  EXPECT_EQ(zep::ReadIniInt(Text::SectionDisplay, Text::NameLength, 20), 30);
  EXPECT_EQ(zep::ReadIniInt(Text::SectionSurface, Text::KeySave, 1), 0);
  EXPECT_EQ(dir.Read("ZEPW.INI"), shipped);
  EXPECT_TRUE(host.Messages().empty());
  // The user file and its key stay with the program directory, kept by its administrator.
  EXPECT_EQ(zep::UserFileName(), dir.File("PASSWORT.ZEP"));
  EXPECT_EQ(zep::ProgramSettingsFileName(), dir.File("ZEPW.INI"));
}

TEST_F(UserFilesTest, EditedFilesOfAReadOnlyProgramDirectoryAreSavedAsTheUsersCopies) {
  const std::string shippedKinds = dir.Read("userdata.zep");
  const std::string shippedCalendar = dir.Read("Z_KAL.KDF");
  ReadOnly readOnly(dir.Path());

  EXPECT_EQ(zep::UserKindFileName(), dir.File("userdata.zep"));
  zep::UserKinds() = {};
  zep::UserKinds()[0].SetName("Reha");
  host.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(zep::SaveUserKinds());
  host.TakeMessages();
  EXPECT_EQ(zep::UserKindFileName(), Data("userdata.zep"));
  EXPECT_EQ(ReadFile(Data("userdata.zep")), zep::UserKindBytes(zep::UserKinds()));
  // The first save started from the shipped file, which became the backup as usual.
  EXPECT_EQ(ReadFile(platform::ResolvePath(Data("userdata.~ep"))), shippedKinds);
  EXPECT_EQ(dir.Read("userdata.zep"), shippedKinds);

  std::unique_ptr<zep::TCalendar> calendar = zep::LoadCalendar("Z_KAL.KDF");
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->Save(zep::AskFirst::No));
  EXPECT_EQ(zep::FindCalendarFile("Z_KAL.KDF"), Data("Z_KAL.KDF"));
  EXPECT_EQ(ReadFile(Data("Z_KAL.KDF")), calendar->FileImage());
  EXPECT_EQ(dir.Read("Z_KAL.KDF"), shippedCalendar);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(UserFilesTest, ASettingsFileThatCannotBeWrittenIsSaidOncePerFile) {
  ReadOnly programDir(dir.Path());
  zep::WriteIniInt(Text::SectionDisplay, Text::NameLength, 30);
  ASSERT_TRUE(platform::FileExists(Config("ZEPW.INI")));
  ReadOnly configFolder(dir.UserRoot() + "config/zep", 0500);
  ReadOnly configFile(Config("ZEPW.INI"), 0444);

  zep::WriteIniInt(Text::SectionDisplay, Text::NameLength, 40);
  zep::WriteIniString(Text::SectionScreenFont, Text::KeyFontFaceName, "DejaVu Sans");
  zep::WriteIniInt(Text::SectionSurface, Text::KeySave, 0);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(host.Messages()[0].text),
            "In die Datei " + Config("ZEPW.INI") +
                " kann nicht geschrieben werden!\nDie Änderungen werden nicht gespeichert.");
  EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Exclamation);
  EXPECT_EQ(zep::ReadIniInt(Text::SectionDisplay, Text::NameLength, 20), 30);

  // Another file is another message.
  zep::ReportUnwrittenFile(Config("ZEPW.DSK"));
  zep::ReportUnwrittenFile(Config("ZEPW.DSK"));
  EXPECT_EQ(host.TakeMessages().size(), 2u);
}

}  // namespace
