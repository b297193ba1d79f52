// Dialog 310 "Symbole ändern": the twelve symbols of the plan grid.
#pragma once

#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "widgets/dialog.h"

namespace zep {

class TSymbolsDialog : public platform::THelpDialog {
 public:
  // The list of symbol index i is control kFirstList + i.
  static constexpr int kFirstList = 101;
  // The colour button beside list i is kFirstColour + i; the one of the
  // leave lock, which has no symbol of its own, comes after them.
  static constexpr int kFirstColour = 201;
  static constexpr int kLeaveLockColour = kFirstColour + kSymbolCount;

  TSymbolsDialog(QWidget* parent, const TSymbolTable& symbols,
                 const TColourTable& colours = KindColours());

  // The symbols chosen in the lists, once OK has taken them.
  const TSymbolTable& Chosen() const { return symbols_; }
  // The colours as the buttons show them; only OK makes them the program's.
  const TColourTable& ChosenColours() const { return colours_; }

  // The text of the entry for a character code: a blank, the character, two
  // blanks, "(#", the code and ")".
  static std::string EntryText(int code);

 protected:
  // A character typed into a list chooses its entry.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void OnButton(int id) override;

 private:
  TSymbolTable symbols_;
  TColourTable colours_;
};

// Command 131: runs the dialog; OK writes the symbols and the colours; in
// every case the windows are told with um_Repaint.
void EditSymbols(QWidget* parent);

}  // namespace zep
