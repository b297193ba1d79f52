// The settings file of zep serve (/etc/zep/serve.ini for the system's service): the folder, the
// address and the certificate, as the command line gives them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// What the file sets; a key it does not give stays empty.
struct TServeConfig {
  std::optional<std::string> Folder;   // folder = /srv/zep
  std::optional<std::string> Listen;   // listen = 0.0.0.0:8443
  std::optional<std::string> Cert;     // cert = /etc/zep/zep.pem
  std::optional<std::string> Key;      // key = /etc/zep/zep.key
  std::optional<bool> InsecureListen;  // insecure-listen = ja|nein
};

// The file is UTF-8 text of lines "key = value"; blanks around key and value do not count, a
// line starting with "#" or ";" and an empty line say nothing, and a line "[serve]" may head the
// keys. The keys are folder, listen, cert, key and insecure-listen (ja/nein, yes/no, true/false,
// 1/0). A key twice, an unknown key or a line of another form is refused naming its line, so
// that a slip of the pen does not go unnoticed in a service nobody watches start.
bool ParseServeConfig(std::string_view text, TServeConfig& config, std::string& error);

// Reads and parses a file; false with the reason (UTF-8) when it cannot be read or parsed.
bool ReadServeConfig(const std::string& file, TServeConfig& config, std::string& error);

}  // namespace server
