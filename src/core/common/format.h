// A small checked printf for the numbered message texts, which are printf formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace zep {

// One argument of a format: an integer, a real or a text (Windows-1252).
using FormatArg = std::variant<int64_t, double, std::string>;

// Formats like printf with the conversions %d %i %u %ld %x %c %s %f %g and %%,
// flags, width and precision. An argument of the wrong kind or a missing one
// is shown as "?" instead of reading past the arguments.
std::string FormatV(std::string_view format, const std::vector<FormatArg>& args);

// Two sentences as one text: first gets a full stop unless it ends a sentence already (".",
// "!" or "?"), then a space and next. A message made of a fault and what followed from it reads
// "… sein. Es wurde nichts geschrieben." whether the fault ends with its stop or not. An empty
// first gives next alone.
std::string JoinSentences(std::string first, std::string_view next);

// The most characters of the user's input that a message quotes.
constexpr size_t kQuotedInputLength = 60;

// The user's input as a message quotes it: the first kQuotedInputLength characters, followed by
// "…" when there were more, so that a field of a megabyte does not make a message of a megabyte.
// InputForMessage takes UTF-8 and never cuts a character in half; AnsiInputForMessage takes
// Windows-1252, one byte a character, and ends with that character set's "…".
std::string InputForMessage(std::string_view utf8);
std::string AnsiInputForMessage(std::string_view ansi);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  std::vector<FormatArg> list;
  list.reserve(sizeof...(args));
  (list.push_back([](const auto& a) -> FormatArg {
    using A = std::decay_t<decltype(a)>;
    if constexpr (std::is_integral_v<A>)
      return static_cast<int64_t>(a);
    else if constexpr (std::is_convertible_v<A, double>)
      return static_cast<double>(a);  // also a real kept in a file's encoding
    else
      return std::string(a);
  }(args)),
   ...);
  return FormatV(format, list);
}

}  // namespace zep
