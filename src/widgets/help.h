// Context help: help mode, the help file ZEPW.HLP with its topics, and the help viewer.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

class QTextBrowser;

namespace platform {

// Help mode: while it is on, the next command shows its help topic instead of
// being carried out. Turning it on or off sets or clears the help cursor of
// the main frame.
bool HelpMode();
void SetHelpMode(bool on);

// ProgramDirectory() + "ZEPW.HLP".
std::string HelpFileName();

// Turns help mode off and shows the topic of that context number.
void ShowHelpTopic(int32_t context);
// Shows the help index.
void ShowHelpIndex();

// The help file: one HTML document whose topics are <section> elements with
// the attributes id, data-context (numbers separated by blanks) and
// data-keywords (words separated by ";"). The topic with id "index" is the
// index, the one with id "hilfe" tells how to use the help.
class THelpFile {
 public:
  struct Topic {
    std::string Id;
    std::string Title;  // UTF-8, from the topic's first heading
    std::string Html;   // UTF-8, the section's content
    std::vector<int32_t> Contexts;
    std::vector<std::string> Keywords;  // UTF-8
  };

  // Parses HTML text (UTF-8); false when it holds no topic.
  bool Parse(const std::string& html);
  // Reads and parses a file; false when it cannot be read or holds no topic.
  bool Load(const std::string& path);

  const std::vector<Topic>& Topics() const { return topics_; }
  const Topic* ById(const std::string& id) const;
  const Topic* ByContext(int32_t context) const;
  // Keywords are compared without regard to case.
  const Topic* ByKeyword(const std::string& keyword) const;
  // The topic a help request asks for (nullptr when it names none).
  const Topic* Find(const HelpRequest& request) const;

 private:
  std::vector<Topic> topics_;
};

// The help window: a text browser showing one topic of the help file, with
// links between topics, a way back and a button to the index.
class THelpViewer : public QWidget {
 public:
  explicit THelpViewer(QWidget* parent = nullptr);

  // Shows what the request asks for (or closes the viewer for Quit). The help
  // file is read again when it changed on disk.
  void Show(const HelpRequest& request);
  // The id of the topic shown, empty when none.
  const std::string& ShownTopic() const { return shown_; }
  QTextBrowser* Browser() const { return browser_; }

 protected:
  // Esc closes the viewer, as "&Schließen" does.
  void keyPressEvent(QKeyEvent* event) override;
  // The window that was active before the viewer came gets the keyboard back.
  void hideEvent(QHideEvent* event) override;

 private:
  bool EnsureLoaded();
  void ShowTopic(const THelpFile::Topic& topic, bool remember);
  void FollowLink(const QString& href);
  void Back();

  QTextBrowser* browser_;
  THelpFile file_;
  std::string loadedPath_;
  int64_t loadedStamp_ = -1;
  std::string shown_;
  std::vector<std::string> history_;
  QPointer<QWidget> returnTo_;  // the window active when the viewer was shown
};

}  // namespace platform
