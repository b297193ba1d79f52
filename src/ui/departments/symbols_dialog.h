// Dialog 310 "Symbole ändern": the twelve symbols of the plan grid.
#pragma once

#include "core/departments/display_settings.h"
#include "widgets/dialog.h"

namespace zep {

class TSymbolsDialog : public platform::THelpDialog {
 public:
  // The list of symbol index i is control kFirstList + i.
  static constexpr int kFirstList = 101;

  TSymbolsDialog(QWidget* parent, const TSymbolTable& symbols);

  // The symbols chosen in the lists, once OK has taken them.
  const TSymbolTable& Chosen() const { return symbols_; }

  // The text of the entry for a character code: a blank, the character, two
  // blanks, "(#", the code and ")".
  static std::string EntryText(int code);

 protected:
  // A character typed into a list chooses its entry.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TSymbolTable symbols_;
};

// Command 131: runs the dialog; OK writes the symbols; in every case the
// windows are told with um_Repaint.
void EditSymbols(QWidget* parent);

}  // namespace zep
