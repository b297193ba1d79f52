// The desktop state file ZEPW.DSK: its envelope around the main window and the windows it restores.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/settings.h"
#include "widgets/desktop_stream.h"

namespace zep {

class TMainWindow;

// The stream type number of the workspace client.
constexpr uint16_t kWorkspaceClientType = 124;
// The position of the window list among the popups of the menu bar.
constexpr uint16_t kWindowListPosition = 5;

// The desktop state file ZEPW.DSK that is read: the program directory's, or in a program
// directory the user cannot write the user's own one.
std::string DesktopFileName();

// What a desktop file holds: the main window's record, the windows it
// restores (with their own records) and whether the frame was maximised.
struct TDesktopState {
  platform::TWindowRecord Main;
  std::vector<platform::TLoadedObject> Children;
  uint8_t WasZoomed = 0;
};

// Reads a desktop file's bytes. False when the header differs, the file ends
// early or holds a type that is not registered; then nothing of it is kept.
bool ParseDesktop(std::string_view bytes, TDesktopState& state);
// The bytes of a desktop file: header, the main window's record with its
// children, the workspace client, the window-list position and WasZoomed.
std::string DesktopBytes(const platform::TWindowRecord& main,
                         const std::vector<const platform::TDesktopObject*>& children,
                         uint8_t wasZoomed);

// Builds the main window, from the desktop file when the settings ask for
// it and the file is sound; restored receives the windows to create in its
// set-up. A damaged file gives a fresh main window and the message
// "Oberfläche kann nicht wiederhergestellt werden - ZEPW.DSK ungültig!".
std::unique_ptr<TMainWindow> LoadDesktop(std::vector<platform::TLoadedObject>& restored);
// Writes the desktop of the main window; "Zuwenig Speicherplatz!" when memory
// runs out, silence on other errors.
void SaveDesktop(TMainWindow& window);

}  // namespace zep
