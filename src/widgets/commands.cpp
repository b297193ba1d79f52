// The table of the commands the main frame carries out.
#include "widgets/commands.h"

#include <map>

namespace platform {

namespace {

std::map<int, FrameCommandHandler>& Handlers() {
  static std::map<int, FrameCommandHandler> handlers;
  return handlers;
}

}  // namespace

void RegisterFrameCommand(Command command, FrameCommandHandler handler) {
  Handlers()[Id(command)] = std::move(handler);
}

void UnregisterFrameCommand(Command command) {
  Handlers().erase(Id(command));
}

bool HasFrameCommand(int command) {
  auto it = Handlers().find(command);
  return it != Handlers().end() && it->second;
}

bool RunFrameCommand(int command) {
  auto it = Handlers().find(command);
  if (it == Handlers().end() || !it->second) return false;
  // The handler may register or remove commands while it runs.
  FrameCommandHandler handler = it->second;
  handler();
  return true;
}

PlanWindowOpener& PlanWindowOpenerHook() {
  static PlanWindowOpener opener;
  return opener;
}

}  // namespace platform
