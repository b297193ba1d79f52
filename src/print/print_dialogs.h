// The dialogs of the three printouts: "Urlaubsplan drucken" with its "Hervorhebungen",
// "Auswertung drucken", and "Mitarbeiterplan drucken" with its "Mitarbeitername".
#pragma once

#include "print/print_device.h"
#include "print/print_settings.h"
#include "widgets/dialog.h"

namespace zep {
class TPlan;
}

namespace zep::print {

// The button "&Vorschau" of the print dialogs. It checks and takes the
// entries like "&Druck" and ends the dialog with this id; the caller shows
// the preview and opens the dialog again.
constexpr int kIdPreview = 150;

// Dialog 115 "Urlaubsplan drucken": the period, the margins, and the buttons
// for the font, the printer setup and the highlights. The device holds the font.
class TPlanPrintDialog : public platform::THelpDialog {
 public:
  // The check box "&Farbig".
  static constexpr int kIdColour = 129;

  TPlanPrintDialog(QWidget* parent, TFontPrintDevice& device, TPlanPrintSettings& settings);

 protected:
  void OnButton(int id) override;
  void OnControl(int id, platform::ControlEvent event) override;
  void Opened() override;
  bool IsAccepting(int id) const override;

 private:
  void ShowMonth(bool shown);

  TFontPrintDevice& device_;
  TPlanPrintSettings& settings_;
};

// Dialog 116 "Hervorhebungen": the five highlights and the name length of the plan printout.
class THighlightDialog : public platform::THelpDialog {
 public:
  THighlightDialog(QWidget* parent, TPlanPrintSettings& settings);
};

// Dialog 117 "Auswertung drucken".
class TEvaluationPrintDialog : public platform::THelpDialog {
 public:
  TEvaluationPrintDialog(QWidget* parent, TFontPrintDevice& device,
                         TEvaluationPrintSettings& settings);

 protected:
  void OnButton(int id) override;
  bool IsAccepting(int id) const override;

 private:
  TFontPrintDevice& device_;
  TEvaluationPrintSettings& settings_;
};

// Dialog 147 "Mitarbeiterplan drucken": highlights, margins, the employees
// to print, and the buttons for the name, the font and the printer setup.
// The device holds the plan font.
class TEmployeePlanPrintDialog : public platform::THelpDialog {
 public:
  TEmployeePlanPrintDialog(QWidget* parent, TFontPrintDevice& device,
                           TEmployeePlanPrintSettings& settings, const TPlan& plan);

 protected:
  void OnButton(int id) override;
  bool IsAccepting(int id) const override;
  platform::Validation Validate(int button) override;

 private:
  TFontPrintDevice& device_;
  TEmployeePlanPrintSettings& settings_;
};

// Dialog 119 "Mitarbeitername": length, highlight, alignment and font of the printed name.
class TEmployeeNameDialog : public platform::THelpDialog {
 public:
  TEmployeeNameDialog(QWidget* parent, TFontPrintDevice& device,
                      TEmployeePlanPrintSettings& settings);

 protected:
  void OnButton(int id) override;

 private:
  TFontPrintDevice& device_;
  TEmployeePlanPrintSettings& settings_;
};

}  // namespace zep::print
