// The pieces of a text between the occurrences of a separator.
#include "core/common/separated_pieces.h"

namespace zep {

bool SeparatedPieces::Next(std::string_view& piece) {
  if (done_) return false;
  const size_t end = text_.find(separator_, start_);
  if (end == std::string_view::npos) {
    piece = text_.substr(start_);
    done_ = true;
  } else {
    piece = text_.substr(start_, end - start_);
    start_ = end + 1;
  }
  return true;
}

}  // namespace zep
