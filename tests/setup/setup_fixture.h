// Test support of the installer: a QApplication for the dialogs, a scripted host that answers
// messages and runs dialogs from queues, scratch folders and archives built here.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "setup/setup_host.h"

// GoogleTest prints a QString as its text.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace setup_test {

// A scripted SetupHost. Every message is recorded; its answer comes from the queue of
// answers, and a message with none queued fails the test. Every modal dialog is handed to
// the next script, which sets its controls and returns the id of the button it presses.
class ScriptedHost : public setup::SetupHost {
 public:
  struct Message {
    QString text, caption;
    setup::MessageButtons buttons;
    setup::MessageIcon icon;
  };
  using DialogScript = std::function<int(QDialog&)>;

  ~ScriptedHost() override;
  void Answer(setup::MessageAnswer answer) { answers_.push_back(answer); }
  void Dialog(DialogScript script) { dialogs_.push_back(std::move(script)); }

  setup::MessageAnswer MessageBox(const QString& text, const QString& caption,
                                  setup::MessageButtons buttons, setup::MessageIcon icon) override;
  int RunModal(QDialog& dialog) override;
  void Beep() override { ++beeps; }
  void BeginWait() override { ++waitDepth; }
  void EndWait() override { --waitDepth; }
  bool OpenDocument(const QString& path) override {
    opened.push_back(path);
    return openSucceeds;
  }

  std::vector<Message> messages;
  std::vector<QString> dialogTitles;
  std::vector<QString> opened;
  int beeps = 0;
  int waitDepth = 0;
  bool openSucceeds = true;  // whether the desktop opens a document

 private:
  std::deque<setup::MessageAnswer> answers_;
  std::deque<DialogScript> dialogs_;
};

struct Entry {
  std::string name;
  QByteArray bytes;
  int mode = 0644;
  bool directory = false;
};

// Writes a gzip-compressed tar archive with the entries in their order.
void WriteArchive(const QString& path, const std::vector<Entry>& entries);

// The files of a complete distribution, each with bytes of its own, the marker last.
std::vector<Entry> DistributionEntries();
// The marker's text for these entries: the version and the checksum list of every file.
QByteArray MarkerText(const std::vector<Entry>& entries);

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

// Every file below dir, as relative paths, sorted.
QStringList FilesBelow(const QString& dir);

}  // namespace setup_test
