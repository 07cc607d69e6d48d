// The map legend docs/map_legend.md: made from the tiles' text forms, complete, linked.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/font.h"
#include "tools/worldsrc/worldsrc.h"

namespace tanglefin {
namespace {

const std::string kSource = TANGLEFIN_SOURCE_DIR;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MapLegend, ThePageIsTheOneTheTilesMake) {
  // The build writes it; a page edited by hand or left behind by a change of the tiles fails.
  const std::string page = ReadWhole(kSource + "/docs/map_legend.md");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page, TileLegendPage(ReadTileTexts(kSource + "/data")))
      << "run: build/tfworld legend data docs/map_legend.md";
}

TEST(MapLegend, EveryTileHasARowWithItsTextFormNameAndMeaning) {
  const auto texts = ReadTileTexts(kSource + "/data");
  ASSERT_EQ(texts.size(), 128u);
  const std::string page = TileLegendPage(texts);
  for (const auto& [tile, t] : texts) {
    const std::string row = "| " + std::to_string(tile) + " | ";
    const size_t at = page.find("\n" + row);
    ASSERT_NE(at, std::string::npos) << "tile " << tile;
    const std::string line = page.substr(at + 1, page.find('\n', at + 1) - at - 1);
    std::string top, bottom;
    AppendUtf8(top, Cp437ToUnicode(t.ch[0]));
    AppendUtf8(top, Cp437ToUnicode(t.ch[1]));
    AppendUtf8(bottom, Cp437ToUnicode(t.ch[2]));
    AppendUtf8(bottom, Cp437ToUnicode(t.ch[3]));
    std::string forms = "`";
    forms += top;
    forms += "` | `";
    forms += bottom;
    forms += "`";
    EXPECT_NE(line.find(forms), std::string::npos) << line;
    EXPECT_FALSE(t.name.empty()) << tile;
    EXPECT_NE(line.find(" | " + t.name + " | " + TileMeaning(tile) + " |"), std::string::npos)
        << line;
  }
}

TEST(MapLegend, MeaningsFollowTheTerrain) {
  const struct {
    int tile;
    const char* meaning;
  } cases[] = {
      {1, "Land, on foot"},
      {16, "Land, on foot; the angler may slip"},
      {25, "Shore, on foot or by boat"},
      {26, "A boat left at the shore: step on it and press E to take it"},
      {30, "Water, by boat; a boat may be left here"},
      {36, "Water, by boat; where the signs move, a current pushes the boat"},
      {57, "Water, by boat; a fast current pushes the boat every second"},
      {60, "Water; a boat runs aground on it"},
      {69, "A fishing hole: step on it to fish, on foot or by boat"},
      {81, "Water, by boat only"},
      {93, "Cannot be entered"},
      {100, "You, on foot"},
  };
  for (const auto& c : cases) EXPECT_EQ(TileMeaning(c.tile), c.meaning) << c.tile;
}

TEST(MapLegend, TheReadmeLinksIt) {
  EXPECT_NE(ReadWhole(kSource + "/README.md").find("(docs/map_legend.md)"), std::string::npos);
}

}  // namespace
}  // namespace tanglefin
