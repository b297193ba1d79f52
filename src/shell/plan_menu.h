// The planner's menu "PLANMEN" and its accelerator table, as data.
#pragma once

#include <QKeySequence>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "widgets/commands.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace zep {

// One item of a popup: a command with its text (UTF-8, the key text of its
// key after a tab), a separator (command 0, no text) or a nested popup
// (command 0, text and items).
struct TMenuItem {
  int Command = 0;
  std::string Text;
  std::vector<TMenuItem> Items;
  bool Grayed = false;
};

struct TMenuPopup {
  const char* Text;
  std::vector<TMenuItem> Items;
};

// The six popups of the menu bar and the help popup, in order.
const std::vector<TMenuPopup>& PlanMenu();

// How a command's key is used: named after a tab in the command's menu text
// and bound to the command, only bound, or only named.
enum class KeyUse { NamedAndBound, Bound, Named };

// A key of a command. Every key of the planner is declared once here; the
// menu texts and the accelerator table are made from these declarations.
struct TCommandKey {
  platform::Command Command;
  QKeySequence Key;
  KeyUse Use;
};
const std::vector<TCommandKey>& CommandKeys();

// A key as the menu names it: "Strg+U", "Umschalt+F9", "F3".
std::string KeyText(const QKeySequence& key);

// One key of the accelerator table and the command it triggers.
struct TAccelerator {
  QKeySequence Key;
  int Command;
};
// The bound keys of CommandKeys(), in their order.
const std::vector<TAccelerator>& AcceleratorTable();

// Builds the menu into bar. Every command item becomes a QAction carrying its
// command number as data, recorded in actions; popups lists the popups of
// the bar by position; triggered is called with the command of a chosen item.
void BuildMenu(QMenuBar* bar, std::map<int, QAction*>& actions, std::vector<QMenu*>& popups,
               const std::function<void(int)>& triggered);

}  // namespace zep
