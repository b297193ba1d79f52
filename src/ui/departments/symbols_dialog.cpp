// The symbols dialog.
#include "ui/departments/symbols_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "core/common/wait.h"
#include "ui/departments/colour_button.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"
#include "widgets/window_message.h"

namespace zep {

namespace {

constexpr const char* kLabels[kSymbolCount] = {
    "&Urlaub",     "&Sonderurlaub",      "F&eiertag",
    "&Wochenende", "W&ochenende Arbeit", "Fe&iertag Arbeit",
    "Feh&ltag",    "Arbei&tstag",        "Hal&ber Tag",
    "&Frei",       "&Gruppe vollzählig", "G&ruppe unterbesetzt"};

}  // namespace

std::string TSymbolsDialog::EntryText(int code) {
  std::string text = " ";
  text += static_cast<char>(code);
  text += "  (#" + std::to_string(code) + ")";
  return text;
}

TSymbolsDialog::TSymbolsDialog(QWidget* parent, const TSymbolTable& symbols,
                               const TColourTable& colours)
    : THelpDialog(parent, "310", "Symbole ändern", 73), symbols_(symbols), colours_(colours) {
  // Two columns of six labelled lists.
  std::vector<QLabel*> labels[2];
  WaitCursor wait;
  for (int row = 0; row < kSymbolCount / 2; ++row) {
    BeginRow();
    for (int column = 0; column < 2; ++column) {
      const int index = column * (kSymbolCount / 2) + row;
      QLabel* label = AddLabel(0, kLabels[index]);
      // A gap keeps the second column's labels off the first column's lists.
      if (column > 0) label->setContentsMargins(16, 0, 0, 0);
      labels[column].push_back(label);
      QComboBox* list = AddComboBox(kFirstList + index, false);
      label->setBuddy(list);
      list->setMaxVisibleItems(16);
      for (int code = 1; code <= 255; ++code) AddItem(kFirstList + index, EntryText(code));
      // Code n is the entry n - 1, so a symbol 0 selects none. The entry's
      // index is used rather than its text, which cannot carry the five
      // codes the character set leaves undefined.
      TransferSelection(kFirstList + index, symbols_[index], 1);
      // The colour of the kind's cells, beside its symbol.
      QPushButton* colour = AddButton(kFirstColour + index, "");
      colour->setAccessibleName(QString::fromUtf8("Farbe ") + label->text().remove(u'&'));
      ShowColourSwatch(colour, colours_[static_cast<size_t>(index)]);
    }
    EndRow();
  }
  // The leave lock shows by its underline and by a colour of its own.
  BeginRow();
  AddStretch();
  QLabel* lock = AddLabel(0, "Urlaubssperre");
  QPushButton* lockColour = AddButton(kLeaveLockColour, "");
  lockColour->setAccessibleName(QString::fromUtf8("Farbe Urlaubssperre"));
  lock->setBuddy(lockColour);
  ShowColourSwatch(lockColour, colours_[kColourLeaveLock]);
  EndRow();
  // The labels of a column take one width, so that its lists line up.
  for (const std::vector<QLabel*>& column : labels) {
    int width = 0;
    for (QLabel* label : column) width = std::max(width, label->sizeHint().width());
    for (QLabel* label : column) label->setMinimumWidth(width + 8);
  }
  // Tab runs down the first column and then down the second, in the order of
  // the lists' ids, not across the rows.
  // Each list's colour button follows it.
  for (int i = 0; i < kSymbolCount; ++i) {
    if (i > 0) QWidget::setTabOrder(Control(kFirstColour + i - 1), Control(kFirstList + i));
    QWidget::setTabOrder(Control(kFirstList + i), Control(kFirstColour + i));
  }
  QWidget::setTabOrder(Control(kFirstColour + kSymbolCount - 1), Control(kLeaveLockColour));
  // The buttons keep their keys A and H; "Arbei&tstag" and "Feh&ltag" take
  // other letters, so that no two controls share one.
  AddButtons(platform::ButtonRow::OkCancelHelp);
}

void TSymbolsDialog::OnButton(int id) {
  if (id < kFirstColour || id > kLeaveLockColour) {
    THelpDialog::OnButton(id);
    return;
  }
  const int index = id - kFirstColour;
  TRgb& colour = colours_[static_cast<size_t>(index)];
  if (PickKindColour(ColourKindName(index), colour))
    ShowColourSwatch(ControlAs<QPushButton>(id), colour);
}

bool TSymbolsDialog::eventFilter(QObject* watched, QEvent* event) {
  // The entries all begin with a blank, so the list's own search by the first
  // letter finds none of them. A typed character chooses the entry of its
  // code instead; the blank keeps opening the list.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    for (int i = 0; i < kSymbolCount; ++i) {
      if (watched != Control(kFirstList + i)) continue;
      const std::string typed = platform::FromQString(key->text());
      const bool plain = (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
      // A character the Windows character set does not have chooses nothing.
      if (plain && typed.size() == 1 && static_cast<uint8_t>(typed[0]) > ' ' &&
          platform::ToQString(typed) == key->text()) {
        SetSelection(kFirstList + i, static_cast<uint8_t>(typed[0]) - 1);
        return true;
      }
    }
  }
  return THelpDialog::eventFilter(watched, event);
}

void EditSymbols(QWidget* parent) {
  {
    TSymbolsDialog dialog(parent, Symbols(), KindColours());
    if (dialog.Execute() == platform::kIdOk) {
      Symbols() = dialog.Chosen();
      WaitCursor wait;
      WriteSymbols();
      if (dialog.ChosenColours() != KindColours()) {
        KindColours() = dialog.ChosenColours();
        WriteKindColours();
      }
    }
  }
  platform::BroadcastToChildren(platform::um_Repaint);
}

}  // namespace zep
