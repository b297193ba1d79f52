// The host of the running planner on Qt's standard dialogs.
#include "widgets/qt_host.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QWindow>
#include <algorithm>

#include "core/common/messages.h"
#include "core/common/texts.h"
#include "platform/files.h"
#include "platform/text.h"
#include "widgets/dialog.h"
#include "widgets/dialog_help.h"
#include "widgets/frame.h"
#include "widgets/help.h"
#include "widgets/qt_text.h"

namespace platform {

namespace {

// A file pattern such as "*.ABT" as a Qt name filter that matches the
// letters in any case, so that Verkauf.Abt is listed as well: each letter
// becomes a class of both its cases ("*.[Aa][Bb][Tt]"). The dialogs hide
// the classes and show the pattern as given.
QString NameFilter(const std::string& pattern) {
  const QString p = ToQString(pattern.empty() ? std::string("*.*") : pattern);
  if (p == QLatin1String("*.*")) return QStringLiteral("Alle Dateien (*)");
  QString anyCase;
  for (const QChar c : p) {
    if (c.isLetter() && c.toUpper() != c.toLower()) {
      anyCase += QLatin1Char('[') + c.toUpper() + c.toLower() + QLatin1Char(']');
    } else {
      anyCase += c;
    }
  }
  return QStringLiteral("%1 (%2)").arg(p, anyCase);
}

// The filter of a save dialog: the pattern as it stands. The dialog puts the
// filter's ending on the proposed name, so the classes made for opening would
// end up in the file's name ("Plan.[Pp][Dd][Ff]").
QString SaveNameFilter(const std::string& pattern) {
  if (SaveEnding(pattern).empty()) return NameFilter(pattern);
  const QString p = ToQString(pattern);
  return QStringLiteral("%1 (%1)").arg(p);
}

}  // namespace

GiveBackFocus::GiveBackFocus(QWidget* owner) : owner_(owner ? owner->window() : nullptr) {}

GiveBackFocus::~GiveBackFocus() {
  // The window system may report the dialog's end only later: a dialog that
  // has gone but still counts as active counts as none.
  const QWidget* active = QApplication::activeWindow();
  if (owner_ && owner_->isVisible() && (!active || !active->isVisible())) owner_->activateWindow();
}

QtHost::QtHost() = default;

QtHost::~QtHost() {
  if (viewer_) delete viewer_.data();
}

QWidget* QtHost::Owner() const {
  if (QWidget* active = QApplication::activeModalWidget()) return active;
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (TMainFrame* frame = MainFrame()) return frame->FrameWidget();
  return nullptr;
}

Answer QtHost::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                          Icon icon, Modality) {
  GiveBackFocus focus(Owner());
  QMessageBox box(Owner());
  box.setTextFormat(Qt::PlainText);
  // The retry question of a file error has the error as its caption and the
  // file's name as its text. Many desktops show no title on a dialog that
  // belongs to a window, so the box says the error itself, the file below it.
  // Only that question is turned round; a save question with the caption "Achtung!" keeps
  // its text whole in the box.
  const std::string& retry = zep::GetText(zep::Text::RetrySuffix);
  if (buttons == Buttons::YesNoCancel && icon == Icon::Stop && caption.size() > retry.size() &&
      caption.compare(caption.size() - retry.size(), retry.size(), retry) == 0) {
    box.setText(ToQString(caption));
    box.setInformativeText(ToQString(text));
  } else {
    box.setText(ToQString(text));
  }
  box.setWindowTitle(caption.empty() ? QString::fromUtf8(kDefaultCaption) : ToQString(caption));
  switch (icon) {
    case Icon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case Icon::Stop:
      box.setIcon(QMessageBox::Critical);
      break;
    case Icon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case Icon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case Icon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  switch (buttons) {
    case Buttons::Ok:
      ok = box.addButton(QStringLiteral("O&k"), QMessageBox::AcceptRole);
      break;
    case Buttons::OkCancel:
      ok = box.addButton(QStringLiteral("O&k"), QMessageBox::AcceptRole);
      cancel = box.addButton(QStringLiteral("&Abbruch"), QMessageBox::RejectRole);
      break;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
      break;
    case Buttons::YesNoCancel:
      yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
      no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
      cancel = box.addButton(QStringLiteral("&Abbruch"), QMessageBox::RejectRole);
      break;
  }
  if (ok) box.setDefaultButton(ok);
  if (yes) box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? no : yes);
  if (cancel)
    box.setEscapeButton(cancel);
  else if (no)
    box.setEscapeButton(no);
  else if (ok)
    box.setEscapeButton(ok);
  // The message box shows the arrow even while the hourglass is up.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  QApplication::restoreOverrideCursor();
  QAbstractButton* clicked = box.clickedButton();
  if (clicked == yes && yes) return Answer::Yes;
  if (clicked == no && no) return Answer::No;
  if (clicked == ok && ok) return Answer::Ok;
  if (buttons == Buttons::Ok) return Answer::Ok;
  if (buttons == Buttons::YesNo) return Answer::No;
  return Answer::Cancel;
}

namespace {

// The standard input dialog that refuses a character the files cannot hold,
// as the planner's own dialogs do: OK shows the message and marks the
// character in the edit, and the dialog stays open.
class TCheckedInputDialog : public QInputDialog {
 public:
  TCheckedInputDialog(QWidget* owner, Host& host) : QInputDialog(owner), host_(host) {}

  void done(int result) override {
    if (result == QDialog::Accepted && MarkCharacterWithoutAnsi()) return;
    QInputDialog::done(result);
  }

 private:
  bool MarkCharacterWithoutAnsi() {
    const std::string text = textValue().toStdString();
    const size_t at = FirstCharacterWithoutAnsi(text);
    if (at == std::string::npos) return false;
    host_.MessageBox(zep::GetText(zep::Text::CharacterNotStorable), std::string(), Buttons::Ok,
                     Icon::Exclamation, Modality::Owner);
    if (auto* edit = findChild<QLineEdit*>()) {
      edit->setFocus(Qt::OtherFocusReason);
      const int start = static_cast<int>(QString::fromStdString(text.substr(0, at)).size());
      const int length =
          start < edit->text().size() && edit->text().at(start).isHighSurrogate() ? 2 : 1;
      edit->setSelection(start, length);
    }
    return true;
  }

  Host& host_;
};

}  // namespace

std::optional<std::string> QtHost::InputLine(const std::string& caption, const std::string& prompt,
                                             const std::string& text, int maxLength) {
  GiveBackFocus focus(Owner());
  TCheckedInputDialog dialog(Owner(), *this);
  dialog.setWindowTitle(ToQString(caption));
  dialog.setLabelText(ToQString(prompt));
  dialog.setTextValue(ToQString(text));
  dialog.setOkButtonText(QStringLiteral("O&k"));
  dialog.setCancelButtonText(QStringLiteral("&Abbruch"));
  if (maxLength > 0) {
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(maxLength);
  }
  AddHelpKey(&dialog, StandardDialogHelpContext(StandardDialog::Input, caption));
  // The dialog is wide enough for its caption, which the window system
  // would otherwise cut in the middle; room is left for the title bar's
  // buttons.
  const int titleWidth = WidthForCaption(dialog.windowTitle());
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    // The dialog's layout fixes its size from its contents, so the edit
    // carries the width.
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    edit->setMinimumWidth(
        std::max(edit->minimumWidth(), titleWidth - margins.left() - margins.right()));
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FromQString(dialog.textValue());
}

namespace {

// Runs a file dialog that opens in a folder (or on a file in it) and gives
// back the chosen name, empty when it was cancelled. The dialog is made wide
// enough for the columns of name, size, kind and date, within the screen.
// The file dialog that refuses a name the files cannot hold: a plan file
// keeps its department's name in Windows-1252, and the name would be made
// with '?' in its place. The message comes and the character is marked.
class TCheckedFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    const std::string text = typed.toStdString();
    const size_t at = FirstCharacterWithoutAnsi(text);
    if (!edit || at == std::string::npos) {
      QFileDialog::accept();
      return;
    }
    zep::ShowText(zep::GetText(zep::Text::CharacterNotStorable), std::string(), Icon::Exclamation);
    edit->setFocus(Qt::OtherFocusReason);
    const int start = static_cast<int>(QString::fromStdString(text.substr(0, at)).size());
    edit->setSelection(start, start < typed.size() && typed.at(start).isHighSurrogate() ? 2 : 1);
  }
};

QString RunFileDialog(QWidget* owner, const QString& caption, const QString& start,
                      const QString& filter, QFileDialog::AcceptMode mode,
                      const QString& defaultSuffix = QString()) {
  TCheckedFileDialog dialog(owner, caption, start, filter);
  AddHelpKey(&dialog,
             StandardDialogHelpContext(mode == QFileDialog::AcceptSave ? StandardDialog::SaveFile
                                                                       : StandardDialog::OpenFile,
                                       FromQString(caption)));
  dialog.setAcceptMode(mode);
  // A name typed without the ending gets it.
  if (!defaultSuffix.isEmpty()) dialog.setDefaultSuffix(defaultSuffix);
  // Whether an existing file may be replaced is asked by the caller, which
  // also refuses the system's own files; the dialog does not ask a second time.
  if (mode == QFileDialog::AcceptSave) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  QSize size(820, 500);
  if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size());
  dialog.resize(size);
  // The name takes the room the size, kind and date of change leave, so none is cut.
  if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  // A save dialog puts its filter's extension in place of the suggested
  // name's, which the classes of both cases turn into "[Xx][Ll][Ss][Xx]": the
  // suggestion is given back as it was.
  if (mode == QFileDialog::AcceptSave && !QFileInfo(start).isDir())
    dialog.selectFile(QFileInfo(start).fileName());
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList names = dialog.selectedFiles();
  return names.isEmpty() ? QString() : names.first();
}

}  // namespace

QString QtHost::FileDialogFolder() const {
  if (!lastFolder_.isEmpty() && QDir(lastFolder_).exists()) return lastFolder_;
  return QDir::currentPath();
}

void QtHost::RememberFolderOf(const QString& file) {
  // The next dialog opens where the user went, as the file dialogs of the
  // desktop always did, without changing the program's current directory.
  const QFileInfo info(file);
  if (info.dir().exists()) lastFolder_ = info.dir().absolutePath();
}

QString QtHost::RunOpenDialog(const std::string& caption, const std::string& pattern) {
  GiveBackFocus focus(Owner());
  QString name = RunFileDialog(Owner(), ToQString(caption), FileDialogFolder(), NameFilter(pattern),
                               QFileDialog::AcceptOpen);
  if (!name.isEmpty()) RememberFolderOf(name);
  return name;
}

std::optional<std::string> QtHost::ChooseOpenFile(const std::string& caption,
                                                  const std::string& pattern) {
  // The dialog takes any typed name, and the name is then found without
  // regard to case, as the system's names always were: "verkauf.abt" opens
  // VERKAUF.ABT. A name that matches no file comes back as typed, and the
  // caller reports it as missing.
  const QString name = RunOpenDialog(caption, pattern);
  if (name.isEmpty()) return std::nullopt;
  return ResolvePath(FromQString(name));
}

std::optional<std::string> QtHost::ChooseOpenOrNewFile(const std::string& caption,
                                                       const std::string& pattern) {
  const QString name = RunOpenDialog(caption, pattern);
  if (name.isEmpty()) return std::nullopt;
  return FromQString(name);
}

std::optional<std::string> QtHost::ChooseSaveFile(const std::string& caption,
                                                  const std::string& pattern,
                                                  const std::string& suggestion) {
  GiveBackFocus focus(Owner());
  // A suggestion without a folder of its own stands in the folder of the
  // dialogs; one with a folder opens there.
  QString start = FileDialogFolder();
  if (!suggestion.empty()) {
    const QString suggested = ToQString(suggestion);
    start = suggested.contains(QLatin1Char('/')) ? suggested : QDir(start).filePath(suggested);
  }
  const QString name = RunFileDialog(Owner(), ToQString(caption), start, SaveNameFilter(pattern),
                                     QFileDialog::AcceptSave, ToQString(SaveEnding(pattern)));
  if (name.isEmpty()) return std::nullopt;
  RememberFolderOf(name);
  return WithSaveEnding(FromQString(name), pattern);
}

namespace {

// Qt's font dialog "Schriftart" with F1 showing the topic of the fonts of that kind.
QFont RunFontDialog(QWidget* owner, const QFont& initial, QFontDialog::FontDialogOptions options,
                    StandardDialog kind, bool& ok) {
  QFontDialog dialog(owner);
  dialog.setWindowTitle(QStringLiteral("Schriftart"));
  // The options come before the font: the dialog fills its list of families when it is given
  // a font, and options given later no longer filter the list.
  dialog.setOptions(options);
  dialog.setCurrentFont(initial);
  AddHelpKey(&dialog, StandardDialogHelpContext(kind, {}));
  ok = dialog.exec() == QDialog::Accepted;
  return ok ? dialog.selectedFont() : initial;
}

}  // namespace

bool QtHost::ChooseFont(LogFont& font) {
  GiveBackFocus focus(Owner());
  bool ok = false;
  // The current font is preset only when it has a height.
  const QFont initial =
      WithStyleName(font.Height != 0 ? ToQFont(font) : ToQFont(LogFont{.PitchAndFamily = 1}));
  // Qt's own dialog, since a desktop's dialog may offer every family whatever the options say.
  const QFont chosen = RunFontDialog(
      Owner(), initial, QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog,
      StandardDialog::ScreenFont, ok);
  if (!ok) return false;
  font = FromQFont(chosen);
  return true;
}

bool QtHost::ChoosePrintFont(LogFont& font, uint32_t&) {
  GiveBackFocus focus(Owner());
  // Qt's font dialog has no colour; the colour stays as it was.
  bool ok = false;
  const QFont initial = WithStyleName(font.Height != 0 ? ToQFont(font) : QFont());
  const QFont chosen =
      RunFontDialog(Owner(), initial, QFontDialog::ScalableFonts, StandardDialog::PrintFont, ok);
  if (!ok) return false;
  font = FromQFont(chosen);
  return true;
}

bool QtHost::ChooseColour(const std::string& caption, uint32_t& colour) {
  GiveBackFocus focus(Owner());
  // F1 shows the topic of the dialog that asks for the colour (the symbols, the user kinds).
  const auto* asking = dynamic_cast<const THelpDialog*>(Owner());
  const int32_t context =
      asking ? DialogHelpContext(asking->DialogName(), asking->HelpContext()) : kInputHelp;
  QColorDialog dialog(Owner());
  dialog.setWindowTitle(ToQString(caption));
  // Qt's own dialog, so that it can offer "no colour" beside its buttons.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (colour != kNoColour)
    dialog.setCurrentColor(QColor(static_cast<int>((colour >> 16) & 0xFF),
                                  static_cast<int>((colour >> 8) & 0xFF),
                                  static_cast<int>(colour & 0xFF)));
  constexpr int kNoColourResult = 2;
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    QPushButton* none =
        buttons->addButton(QStringLiteral("&Keine Farbe"), QDialogButtonBox::ResetRole);
    QObject::connect(none, &QPushButton::clicked, &dialog,
                     [&dialog] { static_cast<QDialog&>(dialog).done(kNoColourResult); });
    // Return takes the colour typed: "Keine Farbe" is pressed only by itself, never as the
    // default button a focused button would otherwise become.
    none->setAutoDefault(false);
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setDefault(true);
  }
  AddHelpKey(&dialog, context);
  const int result = dialog.exec();
  if (result == kNoColourResult) {
    colour = kNoColour;
    return true;
  }
  if (result != QDialog::Accepted) return false;
  const QColor chosen = dialog.currentColor();
  colour = (static_cast<uint32_t>(chosen.red()) << 16) |
           (static_cast<uint32_t>(chosen.green()) << 8) | static_cast<uint32_t>(chosen.blue());
  return true;
}

void QtHost::Beep() {
  QApplication::beep();
}

int QtHost::BeginWait() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  return waitDepth_++;
}

void QtHost::EndWait(int) {
  if (waitDepth_ <= 0) return;
  --waitDepth_;
  QApplication::restoreOverrideCursor();
}

void QtHost::ShowHelp(const HelpRequest& request) {
  if (request.command == HelpCommand::Quit) {
    if (viewer_) viewer_->Show(request);
    return;
  }
  if (!viewer_) viewer_ = new THelpViewer(nullptr);
  viewer_->Show(request);
}

int QtHost::RunModal(ModalDialog& dialog) {
  auto* q = dynamic_cast<QDialog*>(&dialog);
  if (!q) return kIdCancel;
  // The dialog blocks only the window it belongs to (its parent's, or else the one a message box
  // would belong to), not the whole program: the help window its "&Hilfe" opens is a window of
  // its own and stays usable while the dialog is open.
  QWidget* owner = q->parentWidget() ? q->parentWidget()->window() : Owner();
  if (owner == viewer_.data()) owner = MainFrame() ? MainFrame()->FrameWidget() : nullptr;
  if (owner && owner != q) {
    q->setWindowModality(Qt::WindowModal);
    if (!q->parentWidget()) {
      q->winId();
      if (QWindow* ownerWindow = owner->windowHandle())
        q->windowHandle()->setTransientParent(ownerWindow);
    }
  }
  // The hourglass would otherwise stay over a dialog opened from a long operation.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  GiveBackFocus focus(owner);
  const int result = q->exec();
  QApplication::restoreOverrideCursor();
  if (THelpDialog* help = AsHelpDialog(dialog); help && help->Ended()) return help->EndedWith();
  return result == QDialog::Rejected ? kIdCancel : result;
}

}  // namespace platform
