// The planner's menu "PLANMEN" and its accelerator table, as data.
#pragma once

#include <QKeySequence>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace zep {

// One item of a popup: a command with its text (UTF-8, the key text after a
// tab), a separator (command 0, no text) or a nested popup (command 0, text
// and items).
struct TMenuItem {
  int Command = 0;
  const char* Text = nullptr;
  std::vector<TMenuItem> Items;
  bool Grayed = false;
};

struct TMenuPopup {
  const char* Text;
  std::vector<TMenuItem> Items;
};

// The six popups of the menu bar and the help popup, in order.
const std::vector<TMenuPopup>& PlanMenu();

// One key of the accelerator table and the command it triggers.
struct TAccelerator {
  QKeySequence Key;
  int Command;
};
const std::vector<TAccelerator>& AcceleratorTable();

// Builds the menu into bar. Every command item becomes a QAction carrying its
// command number as data, recorded in actions; popups lists the popups of
// the bar by position; triggered is called with the command of a chosen item.
void BuildMenu(QMenuBar* bar, std::map<int, QAction*>& actions, std::vector<QMenu*>& popups,
               const std::function<void(int)>& triggered);

}  // namespace zep
