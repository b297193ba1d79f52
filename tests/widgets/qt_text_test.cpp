// The logical font on Qt and the text conversions at the Qt boundary.
#include "widgets/qt_text.h"

#include <gtest/gtest.h>

namespace {

TEST(QtText, LogicalFontCarriesOverToQFontAndBack) {
  platform::LogFont font;
  // A negative height stands for a size in pixels, so -17 becomes pixelSize 17 and has to come
  // back with its sign.
  font.Height = -17;
  font.Weight = 700;
  font.Italic = 1;
  font.Underline = 1;
  font.PitchAndFamily = 0x31;
  font.FaceName = "DejaVu Sans Mono";
  const QFont q = platform::ToQFont(font);
  EXPECT_EQ(q.pixelSize(), 17);
  EXPECT_EQ(q.weight(), QFont::Bold);
  EXPECT_TRUE(q.italic());
  EXPECT_TRUE(q.underline());
  EXPECT_FALSE(q.strikeOut());
  EXPECT_EQ(q.family().toStdString(), "DejaVu Sans Mono");
  const platform::LogFont back = platform::FromQFont(q);
  EXPECT_EQ(back.Height, -17);
  EXPECT_EQ(back.Weight, 700);
  EXPECT_EQ(back.Italic, 1);
  EXPECT_EQ(back.FaceName, "DejaVu Sans Mono");
}

TEST(QtText, EmptyFontGivesAUsableDefault) {
  const QFont q = platform::ToQFont(platform::LogFont{});
  EXPECT_FALSE(q.family().isEmpty());
  // Qt reports -1 for whichever unit the size was not set in, so a positive value in either one
  // counts as usable.
  EXPECT_TRUE(q.pixelSize() > 0 || q.pointSizeF() > 0);
}

TEST(QtText, TheFontDialogIsGivenTheStyleOfTheFontsWeightAndSlant) {
  struct Case {
    const char* face;
    int weight;
    bool italic;
    const char* style;
  } cases[] = {
      // The upright style of these faces is not called "Normal", and the
      // dialog would take the first of the face, an oblique or condensed one.
      {"DejaVu Sans Mono", 400, false, "Book"},
      {"DejaVu Sans Mono", 700, true, "Bold Oblique"},
      {"DejaVu Serif", 400, false, "Book"},
      {"DejaVu Serif", 700, false, "Bold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.face << " " << c.weight << " " << c.italic);
    QFont font(QString::fromLatin1(c.face));
    // The cast works because Qt 6 weights use the same scale as the table, where 700 is
    // QFont::Bold.
    font.setWeight(static_cast<QFont::Weight>(c.weight));
    font.setItalic(c.italic);
    const QFont styled = platform::WithStyleName(font);
    EXPECT_EQ(styled.styleName().toStdString(), c.style);
    EXPECT_EQ(styled.italic(), c.italic);
    // Only family, weight and slant were set, so this checks that choosing a style leaves the size
    // alone.
    EXPECT_EQ(styled.pixelSize(), font.pixelSize());
  }
}

TEST(QtText, TextsCrossTheBoundaryInWindows1252) {
  // Byte 0x80 tells the code pages apart: it is the euro sign in Windows-1252 but a control
  // character in Latin-1.
  EXPECT_EQ(platform::ToQString("\xC4nderung \x80"), QString::fromUtf8("Änderung €"));
  // The literal is split because e is a hex digit and would otherwise be read as part of the \xDF
  // escape.
  EXPECT_EQ(platform::FromQString(QString::fromUtf8("Grüße ½")),
            "Gr\xFC\xDF"
            "e \xBD");
  // A character with no Windows-1252 code becomes a single question mark, not one for each of its
  // three UTF-8 bytes.
  EXPECT_EQ(platform::FromQString(QString::fromUtf8("日")), "?");
}

}  // namespace
