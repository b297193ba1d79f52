// Dialog 130 "Anwenderdefinierte Fehltage": editing the eight user-defined absence kinds.
#pragma once

#include "core/departments/kind_colours.h"
#include "core/departments/user_kinds.h"
#include "widgets/dialog.h"

namespace zep {

// The dialog works on its own copy of the table and shows one kind at a time
// (the current kind). OK takes the shown kind and the names of the list;
// when anything changed, the table becomes UserKinds() and is saved, and a
// failed save keeps the dialog open.
class TUserKindsDialog : public platform::THelpDialog {
 public:
  static constexpr int kNames = 101;
  static constexpr int kActive = 102;
  static constexpr int kFirstCount = 103;  // 103 to 106: working day, leave day, half day, nothing
  static constexpr int kPresent = 107;
  static constexpr int kOnWeekends = 108;
  static constexpr int kOnHolidays = 109;
  static constexpr int kSymbol = 111;
  // The colour of the current kind's cells.
  static constexpr int kColour = 113;

  TUserKindsDialog(QWidget* parent, const TUserKindTable& kinds,
                   const TColourTable& colours = KindColours());

  const TUserKindTable& Table() const { return table_; }
  // The colours as the dialog holds them, the user-defined kinds' among them.
  const TColourTable& Colours() const { return colours_; }
  int CurrentKind() const { return current_; }

 protected:
  platform::Validation Validate(int button) override;
  void OnControl(int id, platform::ControlEvent event) override;
  void OnButton(int id) override;

 private:
  void ShowKind();
  void TakeKind();
  void EnableKindControls(bool enabled);

  TUserKindTable table_;
  TColourTable colours_;
  int current_ = 0;
};

// Command 140: runs the dialog on a copy of UserKinds(); after OK every
// evaluation window is asked to close (um_CloseEvaluations to the main
// window), and changed colours are written and repainted.
void EditUserKinds(QWidget* parent);

}  // namespace zep
