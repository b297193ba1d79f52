// Context help: help mode, the topics of the help file and the help viewer.
#include "widgets/help.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/files.h"
#include "platform/text.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"

namespace platform {

namespace {

// Keeps the help mode flag, passes help requests to the host, and reads the help file and shows
// its pages. THelpFile cuts HTML text into topics, one for each section element, and finds them by
// id, context number or keyword. THelpViewer loads that file on demand, turns a request into a
// topic and keeps the ids of earlier topics for going back. Topic pointers point into the parsed
// list, so they hold only until the next Parse or Load.
bool helpMode = false;

// The attribute value of name in the attribute text of a tag, or empty.
std::string Attribute(const QString& attributes, const QString& name) {
  // Only a value in double quotes is found. A missing attribute and an empty one both come back as
  // an empty string.
  const QRegularExpression re(name + QStringLiteral("\\s*=\\s*\"([^\"]*)\""));
  const QRegularExpressionMatch m = re.match(attributes);
  return m.hasMatch() ? m.captured(1).toStdString() : std::string();
}

}  // namespace

bool HelpMode() {
  return helpMode;
}

void SetHelpMode(bool on) {
  helpMode = on;
  // The flag is set even without a frame; only the cursor depends on one.
  if (TMainFrame* frame = MainFrame()) {
    if (QWidget* w = frame->FrameWidget()) {
      if (on) {
        w->setCursor(Qt::WhatsThisCursor);
      } else {
        w->unsetCursor();
      }
    }
  }
}

std::string HelpFileName() {
  return ProgramDirectory() + "ZEPW.HLP";
}

void ShowHelpTopic(int32_t context) {
  // Asking for a topic ends help mode, which also takes the question mark cursor off the frame
  // before the host is called.
  SetHelpMode(false);
  HelpRequest request;
  request.command = HelpCommand::Context;
  request.context = context;
  CurrentHost().ShowHelp(request);
}

void ShowHelpIndex() {
  HelpRequest request;
  request.command = HelpCommand::Index;
  CurrentHost().ShowHelp(request);
}

bool THelpFile::Parse(const std::string& html) {
  topics_.clear();
  const QString text = QString::fromStdString(html);
  // The lazy match ends a section at the first closing tag, so sections must not be nested. The
  // dot has to match line breaks because a section spans several lines.
  const QRegularExpression sectionRe(
      QStringLiteral("<section\\b([^>]*)>(.*?)</section>"),
      QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression headingRe(
      QStringLiteral("<h[1-3][^>]*>(.*?)</h[1-3]>"),
      QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression tagRe(QStringLiteral("<[^>]*>"));
  auto it = sectionRe.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    Topic topic;
    const QString attributes = m.captured(1);
    topic.Id = Attribute(attributes, QStringLiteral("id"));
    topic.Html = m.captured(2).toStdString();
    const QRegularExpressionMatch h = headingRe.match(m.captured(2));
    if (h.hasMatch()) {
      QString title = h.captured(1);
      // Markup inside the heading is dropped and runs of white space shrink to one blank: "Plan
      // <b>drucken</b>" gives the title "Plan drucken". The heading also stays in Html.
      title.remove(tagRe);
      topic.Title = title.simplified().toStdString();
    }
    for (const QString& n :
         QString::fromStdString(Attribute(attributes, QStringLiteral("data-context")))
             .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      bool ok = false;
      const int32_t context = n.toInt(&ok);
      // Pieces that are no number are skipped: "70 71 x" gives the contexts 70 and 71.
      if (ok) topic.Contexts.push_back(context);
    }
    // Keywords are separated by semicolons because they may contain blanks: "Urlaub; Plan drucken"
    // gives two, trimmed at both ends.
    for (const QString& k :
         QString::fromStdString(Attribute(attributes, QStringLiteral("data-keywords")))
             .split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      topic.Keywords.push_back(k.trimmed().toStdString());
    }
    topics_.push_back(std::move(topic));
  }
  return !topics_.empty();
}

bool THelpFile::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Drops the topics of an earlier load, so a failed one leaves the file empty instead of
    // outdated.
    topics_.clear();
    return false;
  }
  // The extra parentheses around the first argument keep this from being read as the declaration
  // of a function.
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(html);
}

const THelpFile::Topic* THelpFile::ById(const std::string& id) const {
  for (const Topic& t : topics_) {
    if (t.Id == id) return &t;
  }
  return nullptr;
}

const THelpFile::Topic* THelpFile::ByContext(int32_t context) const {
  // When two topics list the same context, the one that comes first in the file wins.
  for (const Topic& t : topics_) {
    for (int32_t c : t.Contexts) {
      if (c == context) return &t;
    }
  }
  return nullptr;
}

const THelpFile::Topic* THelpFile::ByKeyword(const std::string& keyword) const {
  const QString wanted = QString::fromStdString(keyword);
  for (const Topic& t : topics_) {
    for (const std::string& k : t.Keywords) {
      // Compared as QString so that case is also ignored for umlauts, which take several bytes in
      // UTF-8.
      if (QString::fromStdString(k).compare(wanted, Qt::CaseInsensitive) == 0) return &t;
    }
  }
  return nullptr;
}

const THelpFile::Topic* THelpFile::Find(const HelpRequest& request) const {
  switch (request.command) {
    case HelpCommand::Index:
      return ById("index");
    case HelpCommand::HelpOnHelp:
      return ById("hilfe");
    case HelpCommand::Keyword:
      // The topics hold their keywords in UTF-8, so the keyword of the request is converted before
      // the search.
      return ByKeyword(AnsiToUtf8(request.keyword));
    case HelpCommand::Context:
      return ByContext(request.context);
    case HelpCommand::Quit:
      return nullptr;
  }
  return nullptr;
}

THelpViewer::THelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("ZEP Hilfe"));
  resize(640, 560);
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto* index = new QPushButton(QStringLiteral("&Inhalt"), this);
  auto* back = new QPushButton(QStringLiteral("&Zurück"), this);
  auto* close = new QPushButton(QStringLiteral("&Schließen"), this);
  buttons->addWidget(index);
  buttons->addWidget(back);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addLayout(buttons);
  browser_ = new QTextBrowser(this);
  // Keeps the browser from loading a clicked link itself; the click still arrives through
  // anchorClicked and goes to FollowLink.
  browser_->setOpenLinks(false);
  layout->addWidget(browser_);
  connect(index, &QPushButton::clicked, this, [this] {
    HelpRequest request;
    Show(request);
  });
  connect(back, &QPushButton::clicked, this, [this] { Back(); });
  // Hiding keeps the loaded file and the history for the next request, and hideEvent gives the
  // focus back.
  connect(close, &QPushButton::clicked, this, [this] { hide(); });
  connect(browser_, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { FollowLink(url.toString()); });
}

bool THelpViewer::EnsureLoaded() {
  const std::string path = ResolvePath(HelpFileName());
  const QFileInfo info(QString::fromStdString(path));
  const int64_t stamp = info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
  // The file is read again when its path or modification time changes. An empty topic list also
  // forces a new attempt, so a file that failed to load is tried on each request.
  if (path == loadedPath_ && stamp == loadedStamp_ && !file_.Topics().empty()) return true;
  loadedPath_ = path;
  loadedStamp_ = stamp;
  // The remembered ids belong to the previous content of the file.
  history_.clear();
  return file_.Load(path);
}

void THelpViewer::Show(const HelpRequest& request) {
  if (request.command == HelpCommand::Quit) {
    hide();
    return;
  }
  if (!EnsureLoaded()) {
    // With no current topic, the error page leaves no entry in the history when a topic is shown
    // later.
    shown_.clear();
    browser_->setHtml(QStringLiteral("<h2>Hilfe nicht verfügbar</h2><p>Die Hilfedatei <b>%1</b> "
                                     "fehlt oder ist unlesbar.</p>")
                          .arg(QString::fromStdString(HelpFileName()).toHtmlEscaped()));
  } else {
    const THelpFile::Topic* topic = file_.Find(request);
    // A request that matches no topic falls back to the index; if the file has none either, the
    // page shown before stays.
    if (!topic) topic = file_.ById("index");
    if (topic) ShowTopic(*topic, true);
  }
  // Must be read before activateWindow below makes the viewer the active window. A request made
  // from the viewer itself keeps the window remembered earlier.
  if (QWidget* active = QApplication::activeWindow(); active && active != this) returnTo_ = active;
  show();
  raise();
  activateWindow();
}

void THelpViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    hide();
    return;
  }
  QWidget::keyPressEvent(event);
}

void THelpViewer::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A window manager gives the keyboard to another window itself; without
  // one the dialog or frame the help was called from would stay inactive.
  const QWidget* active = QApplication::activeWindow();
  if (returnTo_ && returnTo_->isVisible() && (!active || active == this)) {
    returnTo_->activateWindow();
  }
  // Forgotten after each hide, so that a later one does not activate a window from an earlier
  // call.
  returnTo_ = nullptr;
}

void THelpViewer::ShowTopic(const THelpFile::Topic& topic, bool remember) {
  // Showing the current topic again adds no entry. Going from "index" to "hilfe" stores "index";
  // Back then passes remember as false, so "hilfe" is not stored in turn.
  if (remember && !shown_.empty() && shown_ != topic.Id) history_.push_back(shown_);
  shown_ = topic.Id;
  browser_->setHtml(QString::fromStdString(topic.Html));
  setWindowTitle(QStringLiteral("ZEP Hilfe - ") + QString::fromStdString(topic.Title));
}

void THelpViewer::FollowLink(const QString& href) {
  // Only links within the help file are followed: "#hilfe" looks up the id "hilfe". Other links,
  // and ids without a topic, leave the page as it is.
  if (!href.startsWith(QLatin1Char('#'))) return;
  const std::string id = href.mid(1).toStdString();
  if (const THelpFile::Topic* topic = file_.ById(id)) ShowTopic(*topic, true);
}

void THelpViewer::Back() {
  while (!history_.empty()) {
    // Ids that no longer have a topic are discarded until one is found; with an empty history
    // nothing changes. The id is copied because pop_back destroys the entry.
    const std::string id = history_.back();
    history_.pop_back();
    if (const THelpFile::Topic* topic = file_.ById(id)) {
      ShowTopic(*topic, false);
      return;
    }
  }
}

}  // namespace platform
