// The settings file of zep serve: the folder, the address and the certificate.
#include "server/serve_config.h"

#include <array>

#include "platform/files.h"
#include "platform/text.h"
#include "server/locked_file.h"

namespace server {

namespace {

constexpr size_t kMaxConfigSize = 64 * 1024;

// The result is a view into the given text, so it lives only as long as that text. A "\r" counts
// as blank so that lines ending in "\r\n" parse like those ending in "\n".
std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The comparison is exact, case included: "ja" gives true, "Ja" gives nullopt, which the parser
// reports as an error.
std::optional<bool> ParseYesNo(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, bool>, 8> kWords = {{
      {"ja", true},
      {"yes", true},
      {"true", true},
      {"1", true},
      {"nein", false},
      {"no", false},
      {"false", false},
      {"0", false},
  }};
  for (const auto& [text, value] : kWords) {
    if (word == text) return value;
  }
  return std::nullopt;
}

}  // namespace

bool ParseServeConfig(std::string_view text, TServeConfig& config, std::string& error) {
  // Starting from empty fields matters because a filled field counts as a key already seen. After
  // a failure config keeps the keys read before the faulty line.
  config = TServeConfig();
  if (!platform::IsValidUtf8(text)) {
    error = "die Datei ist kein UTF-8";
    return false;
  }
  size_t number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // Without a last newline end is npos, and npos + 1 would wrap to 0, remove nothing and loop
    // forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    const std::string where = "Zeile " + std::to_string(number) + ": ";
    // Skipped lines have already been counted, so an error names the line as an editor shows it.
    if (line.empty() || line[0] == '#' || line[0] == ';' || line == "[serve]") continue;
    // Only the first "=" divides the line: "cert = a=b" gives the value "a=b". A "#" further along
    // belongs to the value.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      error = where + "erwartet wird SCHLÜSSEL = WERT";
      return false;
    }
    const std::string key(Trimmed(line.substr(0, eq)));
    const std::string value(Trimmed(line.substr(eq + 1)));
    // Stores a text value once. An empty value is refused, so a text field that is set is never an
    // empty string.
    auto set = [&](std::optional<std::string>& field) {
      if (field) {
        error = where + key + " steht schon weiter oben";
        return false;
      }
      if (value.empty()) {
        error = where + key + " hat keinen Wert";
        return false;
      }
      field = value;
      return true;
    };
    if (key == "folder") {
      if (!set(config.Folder)) return false;
    } else if (key == "listen") {
      if (!set(config.Listen)) return false;
    } else if (key == "cert") {
      if (!set(config.Cert)) return false;
    } else if (key == "key") {
      if (!set(config.Key)) return false;
    } else if (key == "insecure-listen") {
      // This must come before the assignment below, which would overwrite the earlier value and
      // hide the repetition.
      if (config.InsecureListen) {
        error = where + key + " steht schon weiter oben";
        return false;
      }
      config.InsecureListen = ParseYesNo(value);
      if (!config.InsecureListen) {
        error = where + "insecure-listen ist ja oder nein";
        return false;
      }
    } else {
      error = where;
      error += "unbekannter Schlüssel \"" + key +
               "\" (bekannt sind folder, listen, cert, key, insecure-listen)";
      return false;
    }
  }
  return true;
}

bool ReadServeConfig(const std::string& file, TServeConfig& config, std::string& error) {
  std::string bytes;
  bool exists = false;
  if (!ReadOwnFile(file, kMaxConfigSize, bytes, exists, error)) return false;
  // A missing file is told by exists, not by a false return, so it needs its own message.
  if (!exists) {
    error = "Datei " + file + " nicht gefunden";
    return false;
  }
  if (ParseServeConfig(bytes, config, error)) return true;
  // The parser knows only the line, so the file name goes in front: "FILE: Zeile 3: ...".
  error = file + ": " + error;
  return false;
}

}  // namespace server
