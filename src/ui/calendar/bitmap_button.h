// The navigation buttons of the calendar windows, with faces drawn by the program itself.
#pragma once

#include <QPushButton>
#include <cstdint>
#include <string>

#include "widgets/desktop_stream.h"

namespace zep {

// What a button face shows: an arrow at the left edge (back), an arrow at
// the right edge (forward) or a plain face.
enum class ButtonFace { ArrowLeft, ArrowRight, Plain };

// A push button drawn by its owner. The face number chooses the picture: the
// last digit 0 is a left arrow, 1 a right arrow, anything else a plain face;
// 2000 more is the pressed face, 1000 more the face for screens of low
// resolution or few colours.
//
// The button registers no shortcut of its own for the underlined letter of
// its label: the calendar window presses it on Alt and that letter, so that
// two open calendar windows do not make each other's letters ambiguous.
class TBitmapButton : public QPushButton, public platform::TDesktopObject {
 public:
  static constexpr uint16_t kDesktopType = 109;

  // label is UTF-8 with its '&' mnemonic.
  TBitmapButton(QWidget* parent, int id, const char* label, int16_t bitmapId);

  int Id() const { return id_; }
  int16_t BitmapId() const { return bitmapId_; }
  // The label as given, with its '&'; and the underlined letter (0 when none).
  const QString& Label() const { return label_; }
  QChar Mnemonic() const;
  ButtonFace Face() const;
  // The face number drawn at the moment: BitmapId, or BitmapId + 2000 while
  // the button is pressed and has the focus.
  int16_t ShownBitmapId() const;

  uint16_t DesktopType() const override { return kDesktopType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;

  // Whether the screen asks for the low-resolution faces: less than 480
  // pixels high or fewer than 16 colours.
  static bool LowResolutionScreen();

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Enter presses the focused button, as in a dialog; Space does as well.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int id_;
  QString label_;
  int16_t bitmapId_;
};

// Reads the record of a button; the window that owns it makes its own.
bool LoadBitmapButtonRecord(platform::TDesktopReader& in, platform::TLoadedObject& object);

}  // namespace zep
