// Dialog 120 "Ausgabe des Namens": the maximum length and the parts of the displayed names.
#pragma once

#include <cstdint>

#include "widgets/dialog.h"

namespace zep {

class TNameDisplayDialog : public platform::THelpDialog {
 public:
  static constexpr int kLengthEdit = 101;
  static constexpr int kLastNameBox = 102;
  static constexpr int kFirstNameBox = 103;
  static constexpr int kNumberBox = 104;

  TNameDisplayDialog(QWidget* parent, int length, uint8_t parts);

  // The values taken at OK.
  int Length() const { return length_; }
  uint8_t Parts() const { return parts_; }

 protected:
  platform::Validation Validate(int button) override;

 private:
  int length_;
  uint8_t parts_;
};

// Command 137: runs the dialog; OK stores the settings, writes them and sends um_FontChanged.
void EditNameDisplay(QWidget* parent);

}  // namespace zep
