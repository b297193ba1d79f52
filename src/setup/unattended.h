// The installer without windows, for administrators and scripts: the answers come from the
// command line, and each step is printed in German.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

#include "setup/installer.h"

namespace setup {

struct CommandLine {
  bool unattended = false;
  bool help = false;
  QString target;
  CalendarChoice calendar;
  bool replaceCalendar = false;
  bool noMenu = false;
  bool openManual = false;  // unattended: open the manual at the end
  QString source;           // empty: the installer's own folder
  QString error;            // a usage error, in German
};

// The arguments after the program name.
CommandLine ParseCommandLine(const QStringList& args);

extern const char kUsage[];

class UnattendedUi : public InstallerUi {
 public:
  UnattendedUi(const CommandLine& commandLine, std::FILE* out, std::FILE* err)
      : commandLine_(commandLine), out_(out), err_(err) {}

  std::optional<QString> AskProgramDirectory(const QString& proposal) override;
  std::optional<CalendarChoice> ChooseCalendar() override;
  bool AskReplaceCalendar(const QString& question) override;
  void Beep() override {}
  void Error(const QString& text) override;
  void Warning(const QString& text, const QString& caption) override;
  void Step(const QString& text) override;
  void BeginUnpack() override;
  void Progress(qint64, qint64) override {}
  void EndUnpack() override {}
  void OpenManual(const QString& path) override;
  void Finished(const QString& manual) override;

 private:
  void Print(std::FILE* to, const QString& text);
  CommandLine commandLine_;
  std::FILE* out_;
  std::FILE* err_;
};

// Runs the unattended installation: 0 on success, 1 on any failure.
int RunUnattended(const CommandLine& commandLine, const InstallOptions& options, std::FILE* out,
                  std::FILE* err);

}  // namespace setup
