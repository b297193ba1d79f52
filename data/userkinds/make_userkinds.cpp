// Makes the shipped userdata.zep from its readable source, refusing any line it cannot take
// exactly.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/departments/user_kinds.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

int Fail(const std::string& source, int line, const std::string& what) {
  std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), line, what.c_str());
  return 1;
}

// Takes only the exact lower-case words, so "Ja" or " ja" is refused. On failure value stays as it
// was.
bool YesNo(const std::string& text, uint8_t& value) {
  if (text == "ja")
    value = 1;
  else if (text == "nein")
    value = 0;
  else
    return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: make_userkinds QUELLE ZIEL\n");
    return 2;
  }
  const std::string source = argv[1];
  std::ifstream in(source);
  if (!in) return Fail(source, 0, "kann nicht gelesen werden");

  // The position in this list is the number stored in CountsAs, so the order must stay: "Halber
  // Tag" gives 2.
  const char* const counts[4] = {"Arbeitstag", "Urlaubstag", "Halber Tag", "nichts"};
  zep::TUserKindTable table{};
  int kinds = 0;
  int number = 0;
  std::string line;
  while (std::getline(in, line)) {
    ++number;
    // With CRLF line ends the return would otherwise stay in the last field and make a
    // one-character symbol two bytes long.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (!platform::IsValidUtf8(line)) return Fail(source, number, "kein UTF-8");
    std::vector<std::string> f;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, ';')) f.push_back(field);
    // getline yields no field after a final semicolon, so a line that ends right after the name's
    // semicolon has six fields and is refused here.
    if (f.size() != 7) return Fail(source, number, "sieben Felder erwartet");
    // Tested before the next slot is taken, so a surplus line never indexes past the table.
    if (kinds == zep::kUserKindCount) return Fail(source, number, "mehr als acht Arten");
    zep::TUserKind& kind = table[static_cast<size_t>(kinds++)];
    if (!YesNo(f[0], kind.Active) || !YesNo(f[1], kind.Present) || !YesNo(f[3], kind.OnWeekends) ||
        !YesNo(f[4], kind.OnHolidays)) {
      return Fail(source, number, "ja oder nein erwartet");
    }
    int count = -1;
    for (int c = 0; c < 4; ++c) {
      if (f[2] == counts[c]) count = c;
    }
    if (count < 0) return Fail(source, number, "unbekannte Zählweise " + f[2]);
    kind.CountsAs = static_cast<uint8_t>(count);
    const std::string name = platform::Utf8ToAnsi(f[5]);
    // The limit counts converted bytes, so an umlaut takes one. A question mark is refused even if
    // the source itself has one.
    if (name.size() > 20 || name.find('?') != std::string::npos) {
      return Fail(source, number, "Bezeichnung zu lang oder nicht darstellbar");
    }
    kind.SetName(name);
    const std::string symbol = platform::Utf8ToAnsi(f[6]);
    if (symbol.size() != 1 || symbol == "?")
      return Fail(source, number, "ein Zeichen als Symbol erwartet");
    kind.Symbol = static_cast<uint8_t>(symbol[0]);
  }
  if (kinds != zep::kUserKindCount) return Fail(source, number, "acht Arten erwartet");
  // Reached only when every line has passed, so a refused source leaves the target untouched.
  if (platform::AtomicWriteFile(argv[2], zep::UserKindBytes(table)) != platform::dos::kOk) {
    return Fail(argv[2], 0, "kann nicht geschrieben werden");
  }
  return 0;
}
