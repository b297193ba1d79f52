// The planner's menu and accelerator table.
#include "shell/plan_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace zep {

namespace {

TMenuItem Item(int command, const char* text, bool grayed = false) {
  return TMenuItem{command, text, {}, grayed};
}
TMenuItem Separator() {
  return TMenuItem{};
}
TMenuItem Popup(const char* text, std::vector<TMenuItem> items) {
  return TMenuItem{0, text, std::move(items), false};
}

void AddItems(QMenu* menu, const std::vector<TMenuItem>& items, std::map<int, QAction*>& actions,
              const std::function<void(int)>& triggered) {
  for (const TMenuItem& item : items) {
    if (!item.Text) {
      menu->addSeparator();
    } else if (item.Command == 0) {
      QMenu* sub = menu->addMenu(QString::fromUtf8(item.Text));
      AddItems(sub, item.Items, actions, triggered);
    } else {
      QAction* action = menu->addAction(QString::fromUtf8(item.Text));
      const int command = item.Command;
      action->setData(command);
      action->setEnabled(!item.Grayed);
      QObject::connect(action, &QAction::triggered, menu,
                       [triggered, command] { triggered(command); });
      actions[command] = action;
    }
  }
}

}  // namespace

const std::vector<TMenuPopup>& PlanMenu() {
  static const std::vector<TMenuPopup> menu = {
      {"&Abteilung",
       {Item(101, "&Bearbeiten..."), Item(102, "&Neu..."), Item(103, "&Gruppen..."), Separator(),
        Item(104, "&Sortieren..."), Separator(), Item(24340, "&Programmende")}},
      {"&Planung",
       {Item(105, "&Neu..."),
        Item(106, "&Bearbeiten...\tF3"),
        Item(107, "&Speichern\tF2"),
        Separator(),
        Item(150, "Bereich &markieren..."),
        Item(151, "&Gehe zu..."),
        Separator(),
        Item(108, "&Urlaub\tStrg+U"),
        Item(109, "S&onderurlaub\tStrg+S"),
        Item(110, "&Arbeitstag\tStrg+A"),
        Item(111, "Ha&lber Tag\tStrg+H"),
        Item(112, "&Freier Tag\tStrg+F"),
        Item(113, "F&ehltag"),
        Item(114, "Urlaubss&perre"),
        Item(115, "Urlaubssperre auf&heben"),
        Separator(),
        Popup("An&wenderdefiniert", {Item(141, "\tStrg+1", true), Item(142, "\tStrg+2", true),
                                     Item(143, "\tStrg+3", true), Item(144, "\tStrg+4", true),
                                     Item(145, "\tStrg+5", true), Item(146, "\tStrg+6", true),
                                     Item(147, "\tStrg+7", true), Item(148, "\tStrg+8", true),
                                     Separator(), Item(140, "&Editieren...")}),
        Separator(),
        Item(134, "&Drucken..."),
        Item(170, "Als &iCalendar exportieren...", true),
        Item(171, "Als Tabelle e&xportieren...", true),
        Item(172, "Abwesenheiten impor&tieren...", true),
        Separator(),
        Item(152, "&Rückgängig\tStrg+Z", true),
        Item(153, "&Wiederherstellen\tStrg+Y", true)}},
      {"A&uswertung",
       {Item(117, "Jahresauswertung &anzeigen"), Item(118, "&Resturlaub übernehmen"),
        Item(119, "Resturlaub &löschen"), Item(120, "Resturlaub &ändern..."), Separator(),
        Item(139, "M&onatsauswertung anzeigen..."), Separator(), Item(132, "&Gruppen prüfen"),
        Item(138, "&Statistik..."), Separator(), Item(135, "&Drucken..."),
        Item(136, "&Mitarbeiterplan drucken...")}},
      {"&Kalender",
       {Item(121, "&Anzeigen\tF9"), Item(122, "&Info-Fenster\tStrg+F9"),
        Item(124, "&Berechnungen\tUmschalt+F9"), Separator(),
        Popup("Ände&rn", {Item(126, "&Wochentage..."), Item(127, "&Monate..."),
                          Item(128, "Wochen&ende..."), Item(129, "&Feiertage...")}),
        Item(130, "&Speichern\tUmschalt+F2")}},
      {"&Optionen",
       {Item(131, "&Symbole..."), Item(133, "&Bildschirmfont..."), Item(137, "&Namen..."),
        Item(160, "&Farbige Darstellung")}},
      {"&Fenster",
       {Item(24336, "&Nebeneinander\tUmschalt+F5"), Item(24337, "&Überlappend\tUmschalt+F4"),
        Item(24335, "&Symbole anordnen"), Item(24338, "&Alle schließen")}},
      {"&Hilfe",
       {Item(200, "Inde&x\tStrg+F1"), Item(203, "&Hilfe zur Hilfe"), Separator(),
        Item(204, "&Einstieg"), Item(205, "&Kalender"), Item(206, "&Abteilungen"),
        Item(207, "&Gruppen"), Item(208, "&Planung"), Separator(), Item(201, "&Info über ZEP")}},
  };
  return menu;
}

const std::vector<TAccelerator>& AcceleratorTable() {
  // The plan commands are bound to the control characters, so Backspace,
  // which produces the character of Ctrl+H, sets half days too. The window
  // arrangements name Shift+F5 and Shift+F4 in their texts but have no key.
  static const std::vector<TAccelerator> table = {
      {QKeySequence(Qt::Key_F3), 106},
      {QKeySequence(Qt::Key_F2), 107},
      {QKeySequence(Qt::CTRL | Qt::Key_U), 108},
      {QKeySequence(Qt::CTRL | Qt::Key_S), 109},
      {QKeySequence(Qt::CTRL | Qt::Key_A), 110},
      {QKeySequence(Qt::CTRL | Qt::Key_H), 111},
      {QKeySequence(Qt::Key_Backspace), 111},
      {QKeySequence(Qt::CTRL | Qt::Key_F), 112},
      {QKeySequence(Qt::CTRL | Qt::Key_E), 113},
      {QKeySequence(Qt::CTRL | Qt::Key_Z), 152},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), 153},
      {QKeySequence(Qt::CTRL | Qt::Key_1), 141},
      {QKeySequence(Qt::CTRL | Qt::Key_2), 142},
      {QKeySequence(Qt::CTRL | Qt::Key_3), 143},
      {QKeySequence(Qt::CTRL | Qt::Key_4), 144},
      {QKeySequence(Qt::CTRL | Qt::Key_5), 145},
      {QKeySequence(Qt::CTRL | Qt::Key_6), 146},
      {QKeySequence(Qt::CTRL | Qt::Key_7), 147},
      {QKeySequence(Qt::CTRL | Qt::Key_8), 148},
      {QKeySequence(Qt::Key_F9), 121},
      {QKeySequence(Qt::CTRL | Qt::Key_F9), 122},
      {QKeySequence(Qt::SHIFT | Qt::Key_F9), 124},
      {QKeySequence(Qt::SHIFT | Qt::Key_F2), 130},
      {QKeySequence(Qt::CTRL | Qt::Key_F1), 200},
  };
  return table;
}

void BuildMenu(QMenuBar* bar, std::map<int, QAction*>& actions, std::vector<QMenu*>& popups,
               const std::function<void(int)>& triggered) {
  for (const TMenuPopup& popup : PlanMenu()) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(popup.Text));
    AddItems(menu, popup.Items, actions, triggered);
    popups.push_back(menu);
  }
}

}  // namespace zep
