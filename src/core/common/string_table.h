// The numbered texts of the system, held as Windows-1252 bytes.
#pragma once

#include <string>

namespace zep {

// The text of that number, or an empty string when there is none.
const std::string& LoadString(int id);
// The text as UTF-8, for output at the edges.
std::string LoadStringUtf8(int id);
// True when the table holds a text of that number.
bool HasString(int id);

}  // namespace zep
