// The colour table of the day kinds: its place in the settings file and the readability of text
// on every fill in a light and a dark palette.
#include "core/departments/kind_colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "support/test_host.h"

namespace zep {
namespace {

using testing_support::ScratchDir;
using testing_support::TestHost;

class KindColoursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KindColours() = DefaultColours();
    ColourDisplay() = true;
  }
  void TearDown() override { SetUp(); }
  TestHost host;
  ScratchDir dir{ScratchDir::AsProgramDirectory::Yes};
};

TEST_F(KindColoursTest, TableAndSwitchSurviveTheSettingsFile) {
  dir.Write("ZEPW.INI", "[Symbol]\r\nSymbolUrlaub=120\r\n");
  KindColours()[kSymbolLeave] = 0x123456;
  KindColours()[kSymbolWorkingDay] = 0xABCDEF;
  KindColours()[kColourLeaveLock] = kNoFill;
  KindColours()[kColourFirstUserKind + 7] = 0x000001;
  ColourDisplay() = false;
  const TColourTable written = KindColours();
  WriteKindColours();

  KindColours() = DefaultColours();
  ColourDisplay() = true;
  ReadKindColours();
  EXPECT_EQ(KindColours(), written);
  EXPECT_FALSE(ColourDisplay());

  // The colours keep to a section of their own, readable by hand; the
  // sections older programs read are as they were.
  const std::string file = dir.Path() + "ZEPW.INI";
  EXPECT_EQ(platform::GetProfileString(file, "Farben", "Urlaub", ""), "#123456");
  EXPECT_EQ(platform::GetProfileString(file, "Farben", "Urlaubssperre", ""), "keine");
  EXPECT_EQ(platform::GetProfileString(file, "Farben", "Anwender8", ""), "#000001");
  EXPECT_EQ(platform::GetProfileString(file, "Farben", "Farbig", ""), "0");
  EXPECT_EQ(platform::GetProfileInt(file, "Symbol", "SymbolUrlaub", 0), 120);
}

// The CIE L*a*b* colour of an sRGB colour (D65), and the distance of two such colours (CIE76).
struct Lab {
  double L, a, b;
};

Lab LabOf(TRgb colour) {
  const auto linear = [](int c) {
    const double u = c / 255.0;
    return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4);
  };
  const double r = linear(RedOf(colour)), g = linear(GreenOf(colour)), b = linear(BlueOf(colour));
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE(TRgb one, TRgb other) {
  const Lab p = LabOf(one), q = LabOf(other);
  return std::hypot(p.L - q.L, p.a - q.a, p.b - q.b);
}

// The default fills that one grid shows side by side lie at least ΔE 12 apart, so that no two
// kinds look alike: the plan's kinds, the lock and the user-defined kinds in the plan window, and
// the group window's two states beside the weekends and holidays.
TEST_F(KindColoursTest, TheDefaultFillsOfOneGridLieApart) {
  const TColourTable colours = DefaultColours();
  std::vector<int> plan;
  for (int i = 0; i < kColourCount; ++i)
    if (i != kSymbolWorkingDay && i != kSymbolGroupFull && i != kSymbolGroupShort)
      plan.push_back(i);
  std::vector<int> groups = {kSymbolGroupFull, kSymbolGroupShort, kSymbolWeekend, kSymbolHoliday};
  int pairs = 0;
  for (const std::vector<int>* grid : {&plan, &groups}) {
    for (size_t i = 0; i < grid->size(); ++i) {
      for (size_t j = i + 1; j < grid->size(); ++j) {
        const TRgb one = colours[static_cast<size_t>((*grid)[i])];
        const TRgb other = colours[static_cast<size_t>((*grid)[j])];
        EXPECT_GE(DeltaE(one, other), 12)
            << ColourKey((*grid)[i]) << " / " << ColourKey((*grid)[j]);
        ++pairs;
      }
    }
  }
  EXPECT_EQ(plan.size(), 18u);
  EXPECT_EQ(pairs, 18 * 17 / 2 + 6);
}

TEST_F(KindColoursTest, UnreadableValuesKeepTheColourThereWas) {
  dir.Write("ZEPW.INI",
            "[Farben]\r\nUrlaub=gr\xFCn\r\nFehltag=#12345\r\nFrei=#12345G\r\n"
            "Wochenende=#a0b0c0\r\nArbeitstag=keine\r\nFarbig=abc\r\n");
  ReadKindColours();
  const TColourTable defaults = DefaultColours();
  EXPECT_EQ(KindColours()[kSymbolLeave], defaults[kSymbolLeave]);
  EXPECT_EQ(KindColours()[kSymbolAbsence], defaults[kSymbolAbsence]);
  EXPECT_EQ(KindColours()[kSymbolFree], defaults[kSymbolFree]);
  EXPECT_EQ(KindColours()[kSymbolWeekend], 0xA0B0C0u);
  EXPECT_EQ(KindColours()[kSymbolWorkingDay], kNoFill);
  EXPECT_TRUE(ColourDisplay());
}

TEST_F(KindColoursTest, TextOnEveryDefaultFillIsReadableInBothPalettes) {
  struct Palette {
    const char* name;
    TRgb base;
    TRgb text;
  } palettes[] = {{"light", 0xFFFFFF, 0x000000}, {"dark", 0x2A2A2A, 0xE6E6E6}};
  const TColourTable colours = DefaultColours();
  int filled = 0;
  for (const Palette& p : palettes) {
    for (int i = 0; i < kColourCount; ++i) {
      SCOPED_TRACE(std::string(p.name) + " " + ColourKey(i));
      const TRgb fill = FillOn(colours[static_cast<size_t>(i)], p.base);
      if (fill == kNoFill) continue;
      ++filled;
      EXPECT_GE(ContrastRatio(fill, ReadableTextOn(fill, p.text)), kReadableContrast);
      // The fill stands out from the background it lies on.
      EXPECT_GE(ContrastRatio(fill, p.base), 1.25);
    }
  }
  EXPECT_EQ(filled, 2 * (kColourCount - 1));
  // On a pastel fill the palette's own dark text is kept; on a fill it
  // cannot be read on, the text turns.
  EXPECT_EQ(ReadableTextOn(0x9BDB8F, 0x000000), 0x000000u);
  EXPECT_EQ(ReadableTextOn(0x202020, 0x000000), 0xFFFFFFu);
  EXPECT_EQ(ReadableTextOn(0xFFFFFF, 0xF0F0F0), 0x000000u);
}

TEST_F(KindColoursTest, DefaultFillsCanBeToldApartInEachPalette) {
  const TColourTable colours = DefaultColours();
  for (TRgb base : {TRgb{0xFFFFFF}, TRgb{0x2A2A2A}}) {
    for (int i = 0; i < kColourCount; ++i) {
      for (int j = i + 1; j < kColourCount; ++j) {
        SCOPED_TRACE(ColourKey(i) + " / " + ColourKey(j));
        EXPECT_NE(FillOn(colours[static_cast<size_t>(i)], base),
                  FillOn(colours[static_cast<size_t>(j)], base));
      }
    }
  }
}

TEST_F(KindColoursTest, ColourTextsGoBothWays) {
  for (TRgb c : {TRgb{0}, TRgb{0xFFFFFF}, TRgb{0x0A1B2C}, kNoFill}) {
    TRgb back = 7;
    ASSERT_TRUE(ParseColourText(ColourText(c), back)) << ColourText(c);
    EXPECT_EQ(back, c);
  }
  EXPECT_EQ(ColourText(0x0A1B2C), "#0A1B2C");
  TRgb untouched = 5;
  for (const char* bad : {"", "#", "0A1B2C", "#0A1B2C0", "#0A1B2Z", "Keine"})
    EXPECT_FALSE(ParseColourText(bad, untouched)) << bad;
  EXPECT_EQ(untouched, 5u);
}

}  // namespace
}  // namespace zep
