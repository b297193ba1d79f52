// Dates as people type them.
#include "core/dates/date_text.h"

#include <cstdlib>
#include <vector>

#include "core/common/separated_pieces.h"

namespace zep {

namespace {

bool AllDigits(const std::string& text) {
  // An empty part fails here, and so does one with a sign or a blank, which atoi would accept.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The parts of text between the separators; empty when a part is not a number.
std::vector<int> NumberParts(const std::string& text, char separator) {
  std::vector<int> parts;
  SeparatedPieces pieces(text, separator);
  for (std::string_view piece; pieces.Next(piece);) {
    const std::string part(piece);
    // Four digits at most keep atoi within int; the empty result then fails the callers' test for
    // three parts.
    if (!AllDigits(part) || part.size() > 4) return {};
    parts.push_back(std::atoi(part.c_str()));
  }
  return parts;
}

}  // namespace

std::optional<std::array<int, 3>> DateTextParts(const std::string& text) {
  int d = 0, m = 0, y = 0;
  // The fixed places force two-digit months and days: 2027-1-4 falls through to the dotted form
  // and fails there.
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    const std::vector<int> parts = NumberParts(text, '-');
    if (parts.size() != 3) return std::nullopt;
    y = parts[0];
    m = parts[1];
    d = parts[2];
  } else {
    const std::vector<int> parts = NumberParts(text, '.');
    if (parts.size() != 3) return std::nullopt;
    // Counted in the text because the number has lost its leading zeros: 4.1.05 gives 5, yet has
    // two year digits.
    const size_t yearDigits = text.size() - text.rfind('.') - 1;
    if (yearDigits != 2 && yearDigits != 4) return std::nullopt;
    d = parts[0];
    m = parts[1];
    y = parts[2];
    if (yearDigits == 2) y += y <= 79 ? 2000 : 1900;
  }
  return std::array<int, 3>{d, m, y};
}

bool ParseDateText(const std::string& text, JulianDay& day) {
  const std::optional<std::array<int, 3>> parts = DateTextParts(text);
  if (!parts) return false;
  const auto [d, m, y] = *parts;
  // Tested before converting, since DateToJulianDay would turn 31.2.1995 into 3.3.1995; on failure
  // day stays unchanged.
  if (!IsDateValid(d, m, y)) return false;
  day = DateToJulianDay(d, m, y);
  return true;
}

}  // namespace zep
