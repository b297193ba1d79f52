// The installation itself, the same for the installer's windows and its unattended mode: ask
// for the program directory, make it, unpack the archives, choose the default calendar, make
// the menu entry, open the manual, and say that it is done. Every question and message goes
// through InstallerUi, so the steps read as one sequence and run without a screen in tests.
#pragma once

#include <QString>
#include <optional>

#include "setup/calendar_choice.h"

namespace setup {

class InstallerUi {
 public:
  virtual ~InstallerUi() = default;
  // The program directory as the user entered it, or nothing when the user cancelled.
  virtual std::optional<QString> AskProgramDirectory(const QString& proposal) = 0;
  // Dialog "Voreinstellung": the calendar to become the default, or nothing on cancel.
  virtual std::optional<CalendarChoice> ChooseCalendar() = 0;
  // Whether an existing default calendar may be replaced; the safe answer is no.
  virtual bool AskReplaceCalendar(const QString& question) = 0;
  virtual void Beep() = 0;
  // A failure that ends the installation (stop icon).
  virtual void Error(const QString& text) = 0;
  // A problem after which the installation goes on (exclamation icon).
  virtual void Warning(const QString& text, const QString& caption) = 0;
  // One step done, for the status line or the unattended mode's output.
  virtual void Step(const QString& text) = 0;
  // Unpacking: the wait cursor and the progress bar over the archives' bytes.
  virtual void BeginUnpack() = 0;
  virtual void Progress(qint64 done, qint64 total) = 0;
  virtual void EndUnpack() = 0;
  virtual void OpenManual(const QString& path) = 0;
  // The closing dialog; manual is the path of the installed manual.
  virtual void Finished(const QString& manual) = 0;
};

struct InstallOptions {
  QString sourceDir;      // the folder holding the archives
  bool menuEntry = true;  // make the menu entry and open the manual
  QString dataHome;       // the user's data folder for the menu entry and icon
};

enum class InstallOutcome {
  Done,
  Cancelled,       // in the directory or the calendar dialog
  NoDirectory,     // the program directory could not be made
  UnpackFailed,    // damaged, truncated or missing archives, or a file not writable
  CalendarFailed,  // the default calendar could not be made
};

// The proposed program directory: the user's home followed by "ZEP".
QString ProposedProgramDirectory();

// The entry of the directory dialog as the directory to use: without one trailing slash,
// with a leading "~" for the home folder, made absolute against the current folder; empty
// for an empty entry.
QString ProgramDirectoryFromEntry(const QString& entry);

InstallOutcome RunInstallation(InstallerUi& ui, const InstallOptions& options);

}  // namespace setup
