// Pieces of HTML: escaping of every text that is not the server's own, and attribute values.
#pragma once

#include <string>
#include <string_view>

namespace server {

// The text with &, <, >, " and ' written as character references, so that it reads as text in
// an element's content and in a quoted attribute value alike. Bytes that are no valid UTF-8, and
// control characters other than tab and line ends, become U+FFFD, so that a broken or hostile
// text cannot change what the page parses to.
std::string HtmlEscape(std::string_view text);

// A text for a URL's query: every byte but letters, digits and "-._~" percent-encoded.
std::string UrlEncode(std::string_view text);

}  // namespace server
