// A program directory for the planner's tests: user kinds, calendar and user file ready to start.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_host.h"
#include "widgets/help.h"
#include "widgets/window_message.h"

namespace shell_testing {

// The bytes of a user-kind file with the names given (all inactive unless active is set).
inline std::string UserKindFile(const std::vector<std::string>& names, uint8_t activeMask = 0) {
  zep::TUserKindTable table{};
  for (size_t i = 0; i < table.size(); ++i) {
    if (i < names.size()) table[i].SetName(names[i]);
    table[i].Active = (activeMask >> i) & 1;
  }
  return zep::UserKindBytes(table);
}

// The bytes of a user file with the login switched off, or on with one user.
inline std::string UserFile(uint8_t loginSwitch = 0, const std::string& user = {},
                            const std::string& password = {}) {
  zep::TUserFile file;
  file.LoginSwitch = loginSwitch;
  if (!user.empty()) file.Users.push_back(zep::TUserEntry{user, password});
  return zep::UserFileBytes(file, zep::UserFileKey());
}

inline std::string CalendarFile() {
  zep::TCalendar calendar;
  return calendar.FileImage();
}

inline std::string DepartmentFile() {
  zep::TDepartment department;
  platform::ByteWriter out;
  department.Write(out);
  return out.Take();
}

// A window that records the private messages it receives.
class Listener : public QWidget, public platform::TMessageReceiver {
 public:
  long WindowMessage(int message, uintptr_t, intptr_t) override {
    received.push_back(message);
    return 0;
  }
  std::vector<int> received;
};

// A scratch program directory holding userdata.zep, Z_KAL.KDF and
// PASSWORT.ZEP, with the shared state of the program reset around each test.
class ShellTest : public ::testing::Test {
 protected:
  ShellTest() : dir(testing_support::ScratchDir::AsProgramDirectory::Yes) {
    dir.Write("userdata.zep", UserKindFile({}));
    dir.Write("Z_KAL.KDF", CalendarFile());
    dir.Write("PASSWORT.ZEP", UserFile());
    ResetState();
  }
  ~ShellTest() override {
    QApplication::processEvents();
    ResetState();
  }

  static void ResetState() {
    zep::CurrentCalendar().reset();
    zep::ForgetLoadedDepartments();
    zep::UserKinds() = zep::TUserKindTable{};
    zep::Symbols() = zep::DefaultSymbols();
    zep::KindColours() = zep::DefaultColours();
    zep::ColourDisplay() = true;
    zep::ScreenFont() = platform::LogFont{};
    zep::MaxNameLength() = 20;
    zep::NameParts() = 7;
    if (platform::HelpMode()) platform::SetHelpMode(false);
  }

  // Writes ZEPW.INI in the Windows character set from UTF-8 text.
  void WriteSettings(const std::string& utf8) { dir.Write("ZEPW.INI", platform::Utf8ToAnsi(utf8)); }
  std::string Settings() const { return platform::AnsiToUtf8(dir.Read("ZEPW.INI")); }

  testing_support::ScratchDir dir;
  testing_support::TestHost host;
};

}  // namespace shell_testing
