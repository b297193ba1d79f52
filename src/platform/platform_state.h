// What the platform layer keeps for one user of the engine: the host and the folders.
#pragma once

#include <string>

#include "platform/context_slot.h"

namespace platform {

class Host;

// The platform's part of an engine context. A thread that binds none works on the process's
// default, as most tests do.
struct TPlatformState {
  // The door to the user (not owned); nullptr: the console host.
  Host* InstalledHost = nullptr;
  // The program directory, ending in "/"; "" for the folder of the running executable.
  std::string ProgramDirectory;
  // The user's configuration and data folders, ending in "/"; "" for those the XDG base
  // directory variables name.
  std::string UserConfigDirectory;
  std::string UserDataDirectory;
  // Whether a write into a pipe waits until someone reads from it.
  bool WaitForPipeReaders = true;
};

using TPlatformSlot = TContextSlot<TPlatformState>;

}  // namespace platform
