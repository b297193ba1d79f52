// The current host of the program, with a console host as the fallback.
#include "platform/host.h"

#include "platform/console_host.h"

namespace platform {

namespace {

Host* installedHost = nullptr;

Host& DefaultHost() {
  static ConsoleHost host;
  return host;
}

}  // namespace

Host& CurrentHost() {
  return installedHost ? *installedHost : DefaultHost();
}

Host* SetHost(Host* host) {
  Host* previous = installedHost;
  installedHost = host;
  return previous;
}

}  // namespace platform
