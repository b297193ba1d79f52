// The print surface: what the print engine needs of a printer, a PDF file or a test's recording.
#include "print/print_surface.h"

namespace zep::print {

bool TPrintSurface::TextInRect(int left, int top, int right, int /*bottom*/, std::string_view text,
                               int alignment) {
  const int width = TextWidth(text);
  int x = left;
  if (alignment == 2)
    x = right - width;
  else if (alignment == 1)
    x = left + (right - left - width) / 2;
  return TextOut(x, top, text);
}

}  // namespace zep::print
