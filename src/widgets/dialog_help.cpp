// The help topics of the dialogs that carry no help context of their own, and F1 in Qt's
// standard dialogs.
#include "widgets/dialog_help.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "core/common/texts.h"
#include "widgets/commands.h"
#include "widgets/help.h"

namespace platform {

int32_t DialogHelpContext(const std::string& dialogName, int32_t ownContext) {
  if (ownContext != 0) return ownContext;
  // The dialogs whose description gives them no help context, by their
  // resource name, with the topic of the command or window they belong to.
  static const std::pair<const char*, int32_t> kTopics[] = {
      {"121", 24340},       // "ZEP beenden": Programmende und Oberfläche
      {"122", 201},         // "Über ZEP"
      {"140", kLoginHelp},  // "Passwort eingeben"
      {"141", 104},         // "Abteilung sortieren"
      {"142", 139},         // "Monats-Auswertung"
      {"112", 70},          // "Mitarbeiter auswählen": the groups dialog that opens it
      {"301", 71},          // "ACHTUNG!" before the changes of the employees are saved
      {"PrintDlgBox", 72},  // "Drucke..."
  };
  for (const auto& [name, context] : kTopics)
    if (dialogName == name) return context;
  return kInputHelp;
}

int32_t StandardDialogHelpContext(StandardDialog kind, const std::string& caption) {
  using zep::GetText;
  using zep::Text;
  switch (kind) {
    case StandardDialog::Input: {
      const std::pair<Text, int32_t> topics[] = {
          {Text::NewDepartment, Id(Command::NewDepartment)},
          {Text::PlanYearCaption, Id(Command::OpenPlan)},
          {Text::CutOffCaption, Id(Command::ClearRemainingLeave)},
          {Text::GroupNamePrompt, 70},
          {Text::MinimumStaffingCaption, 70},
          {Text::ChangeDateCaption, 1001},
          {Text::ChangeWeekdaysCaption, Id(Command::EditWeekdays)},
          {Text::ChangeMonthsCaption, Id(Command::EditMonths)},
          {Text::ChangeHolidaysCaption, 60},
      };
      for (const auto& [text, context] : topics)
        if (caption == GetText(text)) return context;
      return kInputHelp;
    }
    case StandardDialog::OpenFile:
      if (caption == GetText(Text::AbsenceImportCaption)) return Id(Command::ImportAbsences);
      return kFileDialogHelp;
    case StandardDialog::SaveFile:
      if (caption == GetText(Text::ICalendarExportCaption)) return Id(Command::ExportICalendar);
      if (caption == GetText(Text::SpreadsheetExportCaption)) return Id(Command::ExportSpreadsheet);
      if (caption == GetText(Text::PdfFileCaption)) return 72;
      return kFileDialogHelp;
    case StandardDialog::ScreenFont:
      return Id(Command::ScreenFont);
    case StandardDialog::PrintFont:
    case StandardDialog::Preview:
    case StandardDialog::PageSetup:
      return 72;
  }
  return kInputHelp;
}

namespace {

// Watches the keys of the whole program while its dialog lives and takes F1
// when it is meant for a control of that dialog. The controls of Qt's
// standard dialogs may take a key themselves before the dialog hears it, and
// a shortcut needs its window to be the active one, which a dialog is not
// yet while the window system is still showing it.
class THelpKey : public QObject {
 public:
  THelpKey(QWidget* dialog, int32_t context) : QObject(dialog), dialog_(dialog), context_(context) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != dialog_) return false;
    ShowHelpTopic(context_);
    return true;
  }

 private:
  QWidget* dialog_;
  int32_t context_;
};

}  // namespace

void AddHelpKey(QWidget* dialog, int32_t context) {
  if (!dialog) return;
  if (dialog->parentWidget() && !dialog->isVisible()) dialog->setWindowModality(Qt::WindowModal);
  new THelpKey(dialog, context);
}

}  // namespace platform
