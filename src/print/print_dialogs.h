// The dialogs of the three printouts: "Urlaubsplan drucken" with its "Hervorhebungen",
// "Auswertung drucken", and "Mitarbeiterplan drucken" with its "Mitarbeitername".
#pragma once

#include <initializer_list>
#include <string>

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

// The base of the three printouts' dialogs: below the dialog's own controls a row of buttons,
// "&Schrift", "F&ormat" and "&Vorschau" with the dialog's own among them, and below that "&Druck"
// (the default button), "O&k", "&Abbruch" and "&Hilfe". "&Schrift" opens the font dialog over
// the device's font and "F&ormat" the printer setup.
class TPrintDialog : public platform::THelpDialog {
 public:
  static constexpr int kIdFont = 109;
  static constexpr int kIdSetup = 110;

 protected:
  TPrintDialog(QWidget* parent, std::string name, const char* caption, TFontPrintDevice& device);

  // A button of the dialog's own in the row.
  struct RowButton {
    int id;
    const char* text;
  };
  // The two rows of buttons: the dialog's own before "&Schrift" (first) and before "&Vorschau"
  // (beforePreview).
  void AddButtonRows(std::initializer_list<RowButton> first,
                     std::initializer_list<RowButton> beforePreview);

  // What "&Schrift" does: the font dialog over the device's font.
  virtual void ChooseFont();
  void OnButton(int id) override;
  bool IsAccepting(int id) const override;

  TFontPrintDevice& device_;
};

// Dialog 115 "Urlaubsplan drucken": the period, the margins, and the buttons
// for the font, the printer setup and the highlights. The device holds the font.
class TPlanPrintDialog : public TPrintDialog {
 public:
  // The radio buttons of the period and the month list shown with "&Monat".
  static constexpr int kIdWholeYear = 121;
  static constexpr int kIdOneMonth = 122;
  static constexpr int kIdMonthLabel = 123;
  static constexpr int kIdMonth = 124;
  // The edits of the left, right, top and bottom margins follow this one.
  static constexpr int kIdFirstMargin = 125;
  // The check box "&Farbig".
  static constexpr int kIdColour = 129;
  // The button "S&til" that opens the highlights.
  static constexpr int kIdStyle = 111;

  TPlanPrintDialog(QWidget* parent, TFontPrintDevice& device, TPlanPrintSettings& settings);

 protected:
  void OnButton(int id) override;
  void OnControl(int id, platform::ControlEvent event) override;
  void Opened() override;

 private:
  void ShowMonth(bool shown);

  TPlanPrintSettings& settings_;
};

// Dialog 116 "Hervorhebungen": the five highlights and the name length of the plan printout.
// Each highlight is a row of three check boxes, bold, italic and underlined, from its id on.
class THighlightDialog : public platform::THelpDialog {
 public:
  static constexpr int kIdNameStyle = 101;
  static constexpr int kIdDateStyle = 104;
  static constexpr int kIdHolidayStyle = 107;
  static constexpr int kIdWeekendStyle = 110;
  static constexpr int kIdSymbolStyle = 113;
  static constexpr int kIdNameLength = 116;

  THighlightDialog(QWidget* parent, TPlanPrintSettings& settings);
};

// Dialog 117 "Auswertung drucken". Each highlight is a row of three check boxes from its id on.
class TEvaluationPrintDialog : public TPrintDialog {
 public:
  static constexpr int kIdFirstMargin = 120;
  static constexpr int kIdNameStyle = 124;
  static constexpr int kIdHeadingStyle = 127;
  static constexpr int kIdValueStyle = 130;
  static constexpr int kIdNameLength = 133;

  TEvaluationPrintDialog(QWidget* parent, TFontPrintDevice& device,
                         TEvaluationPrintSettings& settings);
};

// Dialog 147 "Mitarbeiterplan drucken": highlights, margins, the employees
// to print, and the buttons for the name, the font and the printer setup.
// The device holds the plan font.
class TEmployeePlanPrintDialog : public TPrintDialog {
 public:
  static constexpr int kIdFirstMargin = 120;
  static constexpr int kIdDataStyle = 140;
  static constexpr int kIdKindStyle = 143;
  static constexpr int kIdEmployees = 146;
  // The button "&Name" that opens the printed name's options.
  static constexpr int kIdName = 112;

  TEmployeePlanPrintDialog(QWidget* parent, TFontPrintDevice& device,
                           TEmployeePlanPrintSettings& settings, const TPlan& plan);

 protected:
  void OnButton(int id) override;
  // "&Schrift" chooses the plan font of the settings.
  void ChooseFont() override;
  platform::Validation Validate(int button) override;

 private:
  TEmployeePlanPrintSettings& settings_;
};

// Dialog 119 "Mitarbeitername": length, highlight, alignment and font of the printed name.
class TEmployeeNameDialog : public platform::THelpDialog {
 public:
  static constexpr int kIdNameLength = 116;
  static constexpr int kIdNameStyle = 101;
  static constexpr int kIdLeft = 160;
  static constexpr int kIdRight = 161;
  static constexpr int kIdCentred = 162;

  TEmployeeNameDialog(QWidget* parent, TFontPrintDevice& device,
                      TEmployeePlanPrintSettings& settings);

 protected:
  void OnButton(int id) override;

 private:
  TFontPrintDevice& device_;
  TEmployeePlanPrintSettings& settings_;
};

}  // namespace zep::print
