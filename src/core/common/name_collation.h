// The order in which names are sorted: by character code, or by a collation given from outside.
#pragma once

#include <functional>
#include <string>

namespace zep {

enum class CaseSensitivity { Insensitive, Sensitive };

// Compares two names in Windows-1252, with or without regard to case:
// <0, 0 or >0. The core knows no language's rules; the order German readers
// expect is given to it by the Qt side.
using NameCollation =
    std::function<int(const std::string& a, const std::string& b, CaseSensitivity)>;

}  // namespace zep
