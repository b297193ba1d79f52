// The planner's menu and accelerator table.
#include "shell/plan_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zep {

namespace {

using platform::Command;

// The user-defined kind i (0 to 7).
Command UserKindCommand(int i) {
  // The eight user kinds must keep consecutive ids starting at FirstUserKind, because the index is
  // simply added: i = 7 gives that id plus 7. The range of i is not checked here, so callers have
  // to stay within 0 to 7.
  return static_cast<Command>(platform::Id(Command::FirstUserKind) + i);
}

// The item of a command: its text followed by the key that the key table names for it.
TMenuItem Item(Command command, const char* text, bool grayed = false) {
  // With an empty label, as the user kinds have, the key part alone makes the text: kind 0 becomes
  // a tab followed by "Strg+1". That keeps it from being empty, which AddItems would take for a
  // separator, so a user kind without a named key in CommandKeys would lose its menu item.
  std::string shown = text;
  for (const TCommandKey& key : CommandKeys()) {
    // Rows marked Bound are skipped, so the half day shows Strg+H and not Backspace, and Absence
    // shows no key at all. The first match ends the search; if a command had two named keys, the
    // order of the table would decide which one is shown.
    if (key.Command == command && key.Use != KeyUse::Bound) {
      // A QMenu shows what follows the tab in its shortcut column. This is only text and binds
      // nothing; the bindings come from AcceleratorTable.
      shown += "\t" + KeyText(key.Key);
      break;
    }
  }
  return TMenuItem{platform::Id(command), std::move(shown), {}, grayed};
}
// An item with no text is the mark for a separator that AddItems looks for.
TMenuItem Separator() {
  return TMenuItem{};
}
// Command 0 marks a submenu. It therefore gets no entry in the action map and can't be looked up
// by a command id.
TMenuItem Popup(const char* text, std::vector<TMenuItem> items) {
  return TMenuItem{0, text, std::move(items), false};
}

// Works through the items in order and calls itself for submenus, passing on the same map and
// callback, so that commands at any depth end up in one flat map keyed by id.
void AddItems(QMenu* menu, const std::vector<TMenuItem>& items, std::map<int, QAction*>& actions,
              const std::function<void(int)>& triggered) {
  for (const TMenuItem& item : items) {
    // The text has to be tested before the command: a separator carries no command either and
    // would otherwise turn into a submenu without a title.
    if (item.Text.empty()) {
      menu->addSeparator();
    } else if (item.Command == 0) {
      QMenu* sub = menu->addMenu(QString::fromStdString(item.Text));
      AddItems(sub, item.Items, actions, triggered);
    } else {
      QAction* action = menu->addAction(QString::fromStdString(item.Text));
      const int command = item.Command;
      action->setData(command);
      // This is only the starting state; the action can be enabled or grayed later through the
      // map.
      action->setEnabled(!item.Grayed);
      // The lambda holds its own copies of the callback and the id, since it runs long after this
      // loop and the caller's reference may be gone. With the menu as context object, the
      // connection ends when the menu is destroyed.
      QObject::connect(action, &QAction::triggered, menu,
                       [triggered, command] { triggered(command); });
      // The map only refers to the action, which belongs to its menu. If a command were listed
      // twice, both items would fire but the map would reach just the later one.
      actions[command] = action;
    }
  }
}

}  // namespace

// The single source for both the key texts in the menu and the bound accelerators, so a key
// changed here changes in both. A command may have several rows, as HalfDay does.
const std::vector<TCommandKey>& CommandKeys() {
  // The plan commands are bound to the control characters, so Backspace,
  // which produces the character of Ctrl+H, sets half days too; Ctrl+E sets
  // absences without the menu naming it. The window arrangements name
  // Shift+F5 and Shift+F4 in their texts but have no key.
  static const std::vector<TCommandKey> keys = {
      {Command::OpenPlan, QKeySequence(Qt::Key_F3), KeyUse::NamedAndBound},
      {Command::SavePlan, QKeySequence(Qt::Key_F2), KeyUse::NamedAndBound},
      {Command::Leave, QKeySequence(Qt::CTRL | Qt::Key_U), KeyUse::NamedAndBound},
      {Command::SpecialLeave, QKeySequence(Qt::CTRL | Qt::Key_S), KeyUse::NamedAndBound},
      {Command::WorkingDay, QKeySequence(Qt::CTRL | Qt::Key_A), KeyUse::NamedAndBound},
      {Command::HalfDay, QKeySequence(Qt::CTRL | Qt::Key_H), KeyUse::NamedAndBound},
      {Command::HalfDay, QKeySequence(Qt::Key_Backspace), KeyUse::Bound},
      {Command::FreeDay, QKeySequence(Qt::CTRL | Qt::Key_F), KeyUse::NamedAndBound},
      {Command::Absence, QKeySequence(Qt::CTRL | Qt::Key_E), KeyUse::Bound},
      {Command::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z), KeyUse::NamedAndBound},
      {Command::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y), KeyUse::NamedAndBound},
      {UserKindCommand(0), QKeySequence(Qt::CTRL | Qt::Key_1), KeyUse::NamedAndBound},
      {UserKindCommand(1), QKeySequence(Qt::CTRL | Qt::Key_2), KeyUse::NamedAndBound},
      {UserKindCommand(2), QKeySequence(Qt::CTRL | Qt::Key_3), KeyUse::NamedAndBound},
      {UserKindCommand(3), QKeySequence(Qt::CTRL | Qt::Key_4), KeyUse::NamedAndBound},
      {UserKindCommand(4), QKeySequence(Qt::CTRL | Qt::Key_5), KeyUse::NamedAndBound},
      {UserKindCommand(5), QKeySequence(Qt::CTRL | Qt::Key_6), KeyUse::NamedAndBound},
      {UserKindCommand(6), QKeySequence(Qt::CTRL | Qt::Key_7), KeyUse::NamedAndBound},
      {UserKindCommand(7), QKeySequence(Qt::CTRL | Qt::Key_8), KeyUse::NamedAndBound},
      {Command::ShowCalendar, QKeySequence(Qt::Key_F9), KeyUse::NamedAndBound},
      {Command::CalendarInfo, QKeySequence(Qt::CTRL | Qt::Key_F9), KeyUse::NamedAndBound},
      {Command::CalendarCalculations, QKeySequence(Qt::SHIFT | Qt::Key_F9), KeyUse::NamedAndBound},
      {Command::SaveCalendar, QKeySequence(Qt::SHIFT | Qt::Key_F2), KeyUse::NamedAndBound},
      {Command::HelpIndex, QKeySequence(Qt::CTRL | Qt::Key_F1), KeyUse::NamedAndBound},
      {Command::Tile, QKeySequence(Qt::SHIFT | Qt::Key_F5), KeyUse::Named},
      {Command::Cascade, QKeySequence(Qt::SHIFT | Qt::Key_F4), KeyUse::Named},
  };
  return keys;
}

std::string KeyText(const QKeySequence& key) {
  // PortableText gives the English modifier names whatever the system language, so the two
  // replacements below always find them: Shift+F2 becomes "Umschalt+F2".
  QString text = key.toString(QKeySequence::PortableText);
  text.replace(QStringLiteral("Ctrl+"), QStringLiteral("Strg+"));
  text.replace(QStringLiteral("Shift+"), QStringLiteral("Umschalt+"));
  return text.toStdString();
}

// The order of the popups matters, because BuildMenu stores them in this order and they are then
// reached by position.
const std::vector<TMenuPopup>& PlanMenu() {
  using enum platform::Command;
  static const std::vector<TMenuPopup> menu = {
      {"&Abteilung",
       {Item(EditDepartment, "&Bearbeiten..."), Item(NewDepartment, "&Neu..."),
        Item(EditGroups, "&Gruppen..."), Separator(), Item(SortDepartment, "&Sortieren..."),
        Separator(), Item(Exit, "&Programmende")}},
      {"&Planung",
       {Item(NewPlan, "&Neu..."),
        Item(OpenPlan, "&Bearbeiten..."),
        Item(SavePlan, "&Speichern"),
        Separator(),
        Item(MarkRange, "Bereich &markieren..."),
        Item(GoTo, "&Gehe zu..."),
        Separator(),
        Item(Leave, "&Urlaub"),
        Item(SpecialLeave, "S&onderurlaub"),
        Item(WorkingDay, "&Arbeitstag"),
        Item(HalfDay, "Ha&lber Tag"),
        Item(FreeDay, "&Freier Tag"),
        Item(Absence, "F&ehltag"),
        Item(LeaveLock, "Urlaubss&perre"),
        Item(LiftLeaveLock, "Urlaubssperre auf&heben"),
        Separator(),
        Popup("An&wenderdefiniert",
              {Item(UserKindCommand(0), "", true), Item(UserKindCommand(1), "", true),
               Item(UserKindCommand(2), "", true), Item(UserKindCommand(3), "", true),
               Item(UserKindCommand(4), "", true), Item(UserKindCommand(5), "", true),
               Item(UserKindCommand(6), "", true), Item(UserKindCommand(7), "", true), Separator(),
               Item(EditUserKinds, "&Editieren...")}),
        Separator(),
        Item(PrintPlan, "&Drucken..."),
        Item(ExportICalendar, "Als &iCalendar exportieren...", true),
        Item(ExportSpreadsheet, "Als Tabelle e&xportieren...", true),
        Item(ImportAbsences, "Abwesenheiten impor&tieren...", true),
        Separator(),
        Item(Undo, "&Rückgängig", true),
        Item(Redo, "&Wiederherstellen", true)}},
      {"A&uswertung",
       {Item(YearEvaluation, "Jahresauswertung &anzeigen"),
        Item(TakeOverRemainingLeave, "&Resturlaub übernehmen"),
        Item(ClearRemainingLeave, "Resturlaub &löschen"),
        Item(ChangeRemainingLeave, "Resturlaub &ändern..."), Separator(),
        Item(MonthEvaluation, "M&onatsauswertung anzeigen..."), Separator(),
        Item(CheckGroups, "&Gruppen prüfen"), Item(Statistics, "&Statistik..."), Separator(),
        Item(PrintEvaluation, "&Drucken..."),
        Item(PrintEmployeePlans, "&Mitarbeiterplan drucken...")}},
      {"&Kalender",
       {Item(ShowCalendar, "&Anzeigen"), Item(CalendarInfo, "&Info-Fenster"),
        Item(CalendarCalculations, "&Berechnungen"), Separator(),
        Popup("Ände&rn",
              {Item(EditWeekdays, "&Wochentage..."), Item(EditMonths, "&Monate..."),
               Item(EditWeekend, "Wochen&ende..."), Item(EditHolidays, "&Feiertage...")}),
        Item(SaveCalendar, "&Speichern")}},
      {"&Optionen",
       {Item(EditSymbols, "&Symbole..."), Item(ScreenFont, "&Bildschirmfont..."),
        Item(NameDisplay, "&Namen..."), Item(ColourDisplay, "&Farbige Darstellung")}},
      {"&Fenster",
       {Item(Tile, "&Nebeneinander"), Item(Cascade, "&Überlappend"),
        Item(ArrangeIcons, "&Symbole anordnen"), Item(CloseAll, "&Alle schließen")}},
      {"&Hilfe",
       {Item(HelpIndex, "Inde&x"), Item(HelpOnHelp, "&Hilfe zur Hilfe"), Separator(),
        Item(HelpFirstSteps, "&Einstieg"), Item(HelpCalendar, "&Kalender"),
        Item(HelpDepartments, "&Abteilungen"), Item(HelpGroups, "&Gruppen"),
        Item(HelpPlanning, "&Planung"), Separator(), Item(About, "&Info über ZEP")}},
  };
  return menu;
}

const std::vector<TAccelerator>& AcceleratorTable() {
  static const std::vector<TAccelerator> table = [] {
    std::vector<TAccelerator> bound;
    for (const TCommandKey& key : CommandKeys()) {
      // Leaves out the rows that are only named, here Tile and Cascade. HalfDay yields two
      // accelerators with the same id, one for Ctrl+H and one for Backspace.
      if (key.Use != KeyUse::Named) bound.push_back({key.Key, platform::Id(key.Command)});
    }
    return bound;
  }();
  return table;
}

void BuildMenu(QMenuBar* bar, std::map<int, QAction*>& actions, std::vector<QMenu*>& popups,
               const std::function<void(int)>& triggered) {
  for (const TMenuPopup& popup : PlanMenu()) {
    // The titles contain umlauts in places and are read as UTF-8, as fromStdString does for the
    // items, so this source has to stay in that encoding.
    QMenu* menu = bar->addMenu(QString::fromUtf8(popup.Text));
    AddItems(menu, popup.Items, actions, triggered);
    // Only top-level popups are recorded, not submenus. Starting from an empty vector, index 0 is
    // "&Abteilung" and index 2 "A&uswertung".
    popups.push_back(menu);
  }
}

}  // namespace zep
