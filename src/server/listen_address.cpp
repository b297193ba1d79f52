// The address the server listens on, as --listen gives it, and whether it is the machine's own.
#include "server/listen_address.h"

#include <arpa/inet.h>

#include <cstring>

namespace server {

// Reads a numeric host and port from text, recognises loopback hosts and writes the pair back as
// text. ParseListenAddress strips the brackets of an IPv6 host and ListenAddressText restores
// them, going by a colon in the host.
std::optional<TListenAddress> ParseListenAddress(const std::string& text) {
  const size_t colon = text.rfind(':');
  // Allows one to five characters after the last colon, which also keeps value at 99999 or less,
  // so it cannot overflow.
  if (colon == std::string::npos || colon + 1 >= text.size() || colon + 6 < text.size())
    return std::nullopt;
  std::string host = text.substr(0, colon);
  const std::string port = text.substr(colon + 1);
  int value = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 65535) return std::nullopt;
  unsigned char buffer[sizeof(in6_addr)];
  // IPv6 needs its brackets: "::1:8080" splits into "::1" and "8080", and the host then fails as
  // IPv4.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    if (inet_pton(AF_INET6, host.c_str(), buffer) != 1) return std::nullopt;
  } else if (inet_pton(AF_INET, host.c_str(), buffer) != 1) {
    return std::nullopt;
  }
  return TListenAddress{host, value};
}

bool IsLoopbackAddress(const std::string& host) {
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    // An IPv4 address written as IPv6 (::ffff:127.0.0.1) is the IPv4 one.
    if (IN6_IS_ADDR_V4MAPPED(&v6)) return v6.s6_addr[12] == 127;
  }
  return false;
}

std::string ListenAddressText(const TListenAddress& address) {
  const bool v6 = address.Host.find(':') != std::string::npos;
  return (v6 ? "[" + address.Host + "]" : address.Host) + ":" + std::to_string(address.Port);
}

}  // namespace server
