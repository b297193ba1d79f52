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

bool TPrintSurface::TextCells(int x, int y, std::string_view text, int cellWidth) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' || text[i] == 0) continue;
    if (!TextOut(x + static_cast<int>(i) * cellWidth, y, text.substr(i, 1))) return false;
  }
  return true;
}

}  // namespace zep::print
