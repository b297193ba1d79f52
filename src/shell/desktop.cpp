// The desktop state file.
#include "shell/desktop.h"

#include <new>

#include "core/common/messages.h"
#include "core/common/settings.h"
#include "core/common/texts.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/user_files.h"
#include "shell/main_window.h"

namespace zep {

namespace {

void ShowDesktopInvalid() {
  ShowText(GetText(Text::DesktopInvalid), GetText(Text::ErrorCaptionPlain),
           platform::Icon::Exclamation);
}

}  // namespace

std::string DesktopFileName() {
  return platform::UserFileForReading(platform::UserFileKind::Settings, kDesktopFileName);
}

bool ParseDesktop(std::string_view bytes, TDesktopState& state) {
  state = TDesktopState{};
  if (bytes.size() < kDesktopHeader.size() ||
      bytes.substr(0, kDesktopHeader.size()) != kDesktopHeader) {
    return false;
  }
  platform::ByteReader in(bytes.substr(kDesktopHeader.size()));
  platform::TDesktopReader reader(in);
  TDesktopState read;
  if (!reader.ReadWindowRecord(read.Main, read.Children)) return false;
  // The workspace client: its window record, then the window-menu handle and
  // the first child id.
  const uint16_t clientType = in.U16();
  if (!in.ok() || clientType != kWorkspaceClientType) return false;
  platform::TWindowRecord client;
  std::vector<platform::TLoadedObject> clientChildren;
  if (!reader.ReadWindowRecord(client, clientChildren)) return false;
  in.U16();
  in.U16();
  in.U16();  // the window-list position
  read.WasZoomed = in.U8() != 0 ? 1 : 0;
  if (!reader.ok()) return false;
  state = std::move(read);
  return true;
}

std::string DesktopBytes(const platform::TWindowRecord& main,
                         const std::vector<const platform::TDesktopObject*>& children,
                         uint8_t wasZoomed) {
  platform::TDesktopWriter writer;
  writer.Out().Bytes(kDesktopHeader);
  platform::TWindowRecord record = main;
  if (record.CreationOrder == 0) record.CreationOrder = 1;
  writer.WriteWindowRecord(record, children);
  writer.Out().U16(kWorkspaceClientType);
  platform::TWindowRecord client;
  client.CreationOrder = 1;
  writer.WriteWindowRecord(client);
  writer.Out().U16(0);       // the window-menu handle
  writer.Out().U16(0xFF00);  // the first child id of the framework's MDI children
  writer.Out().U16(kWindowListPosition);
  writer.Out().U8(wasZoomed ? 1 : 0);
  return writer.Out().Take();
}

std::unique_ptr<TMainWindow> LoadDesktop(std::vector<platform::TLoadedObject>& restored) {
  restored.clear();
  const std::string path = platform::ResolvePath(DesktopFileName());
  if (ReadIniInt(Text::SectionSurface, Text::KeySave, 1) == 0 || !platform::FileExists(path)) {
    return std::make_unique<TMainWindow>();
  }
  // The frame exists before the windows are read, so that their loaders find it.
  auto window = std::make_unique<TMainWindow>();
  try {
    std::string bytes;
    // A desktop holds a few windows; a file beyond 16 MiB is no desktop of this program.
    const int code = platform::ReadWholeFile(path, bytes, 16u << 20);
    if (code == platform::kFileTooLarge) {
      ShowDesktopInvalid();
      return window;
    }
    if (code != platform::dos::kOk) return window;
    TDesktopState state;
    if (!ParseDesktop(bytes, state)) {
      ShowDesktopInvalid();
      return window;
    }
    window->RestoreFrom(state.Main, state.WasZoomed);
    restored = std::move(state.Children);
  } catch (const std::bad_alloc&) {
    restored.clear();
  }
  return window;
}

void SaveDesktop(TMainWindow& window) {
  try {
    const std::string bytes = DesktopBytes(window.DesktopRecord(), window.DesktopChildren(),
                                           window.isMaximized() ? 1 : 0);
    const std::string path =
        platform::UserFileForWriting(platform::UserFileKind::Settings, "ZEPW.DSK");
    // The desktop is a cache of the window layout: a failed write asks no retry, but is said
    // once, so that a layout that is never restored is no riddle.
    if (platform::AtomicWriteFile(path, bytes) != platform::dos::kOk) ReportUnwrittenFile(path);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
  }
}

}  // namespace zep
