// The screen font command.
#include "ui/departments/screen_font.h"

#include "core/departments/display_settings.h"
#include "platform/host.h"
#include "widgets/frame.h"
#include "widgets/window_message.h"

namespace zep {

void ChooseScreenFont(QWidget*) {
  platform::LogFont font = ScreenFont();
  if (!platform::CurrentHost().ChooseFont(font)) return;
  // The grids need a fixed pitch whatever face was chosen.
  font.PitchAndFamily = static_cast<uint8_t>((font.PitchAndFamily & ~3) | 1);
  ScreenFont() = font;
  WriteFontSettings(ScreenFontSection(), ScreenFont());
  platform::BroadcastToChildren(platform::um_FontChanged);
}

}  // namespace zep
