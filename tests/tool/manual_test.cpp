// The manual as the build lays it out in the program directory: its links lead to its
// sections, its pictures exist and show windows, and the example team of its quick start imports.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Manual, LinksLeadToSectionsAndEveryPictureShowsAWindow) {
  const std::string html = ReadFile(std::string(ZEP_PROGRAM_DIR) + "HANDBUCH.HTML");
  ASSERT_FALSE(html.empty());
  std::set<std::string> ids;
  const std::regex id("id=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), id); it != std::sregex_iterator();
       ++it)
    ids.insert((*it)[1]);
  int links = 0;
  const std::regex link("href=\"#([^\"]+)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator();
       ++it, ++links)
    EXPECT_TRUE(ids.count((*it)[1])) << "#" << (*it)[1];
  EXPECT_GE(links, 20);  // the table of contents at least

  // A picture is a PNG of the program directory larger than the note that stands in for a
  // window that could not be shown (480 × 60).
  int pictures = 0;
  const std::regex image("<img src=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), image);
       it != std::sregex_iterator(); ++it, ++pictures) {
    const std::string name = (*it)[1];
    SCOPED_TRACE(name);
    const std::string png = ReadFile(std::string(ZEP_PROGRAM_DIR) + name);
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto number = [&png](size_t at) {
      return (static_cast<unsigned char>(png[at]) << 24) |
             (static_cast<unsigned char>(png[at + 1]) << 16) |
             (static_cast<unsigned char>(png[at + 2]) << 8) |
             static_cast<unsigned char>(png[at + 3]);
    };
    const unsigned width = number(16), height = number(20);
    EXPECT_FALSE(width == 480 && height == 60) << "the window could not be shown";
    EXPECT_GE(width, 200u);
    EXPECT_GE(height, 100u);
  }
  EXPECT_GE(pictures, 11);
}

TEST(Manual, TheQuickStartsExampleTeamImports) {
  testing_support::ScratchDir dir;
  const auto r = testing_support::RunTool("department import " + dir.File("VERKAUF.ABT") + " " +
                                          std::string(ZEP_PROGRAM_DIR) + "BEISPIEL.CSV");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "6 Mitarbeiter an " + dir.File("VERKAUF.ABT") + " angefügt\n");
  const auto shown = testing_support::RunTool("department show " + dir.File("VERKAUF.ABT"));
  EXPECT_NE(shown.out.find("Krause"), std::string::npos) << shown.out;
}

}  // namespace
