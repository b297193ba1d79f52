// The address the server listens on, as --listen gives it, and whether it is the machine's own.
#pragma once

#include <optional>
#include <string>

namespace server {

struct TListenAddress {
  std::string Host;  // a numeric IPv4 or IPv6 address, without brackets
  int Port = 0;      // 1..65535, or 0 for a free port the system picks
};

// "127.0.0.1:8080", "0.0.0.0:443" or "[::1]:8080"; empty when the text is none of these. Host
// names are not taken: the address must not depend on what a name server answers.
std::optional<TListenAddress> ParseListenAddress(const std::string& text);

// Whether an address reaches only this machine (127.0.0.0/8 or ::1).
bool IsLoopbackAddress(const std::string& host);

// "127.0.0.1:8080" or "[::1]:8080".
std::string ListenAddressText(const TListenAddress& address);

}  // namespace server
