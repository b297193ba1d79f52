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
