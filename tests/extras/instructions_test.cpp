// The manual pager: the paging rules, what the rows show, and bad manuals.
#include "extras/instructions.h"

#include <gtest/gtest.h>

#include "shell/console.h"
#include "test_game.h"

namespace tanglefin {
namespace {

std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(Instructions, PagingRules) {
  struct Case {
    int top, count;
    uint8_t key;
    int expected;
  };
  for (Case c :
       {Case{1, 10, 80, 1}, Case{1, 10, 81, 1}, Case{1, 10, 79, 1}, Case{1, 100, 79, 78},
        Case{20, 100, 73, 1}, Case{30, 100, 73, 7}, Case{1, 100, 81, 24}, Case{70, 100, 81, 78},
        Case{5, 100, 13, 6}, Case{5, 100, 72, 4}, Case{50, 100, 71, 1}, Case{5, 100, 'P', 6},
        Case{5, 100, 'H', 4}, Case{5, 100, 'Q', 28}, Case{5, 100, 'G', 1}, Case{5, 100, 'O', 78},
        Case{5, 100, 'x', 5}, Case{5, 100, 27, 0}})
    EXPECT_EQ(PageAfterKey(c.top, c.count, c.key), c.expected)
        << c.top << " " << c.count << " " << int(c.key);
}

TEST(Instructions, ShortFileAndRowTexts) {
  TestGame t;
  t.dir.WriteText("brack2.doc", Lines(10));
  t.platform.PushExtended(80);
  EXPECT_THROW(ShowInstructions(t.game), ScriptEnded);
  EXPECT_EQ(t.Row(1), "          TangleFin Instructions - this is the file BRACK2.DOC");
  EXPECT_EQ(t.Row(25),
            "   Arrows up/down 1 line, PgUp PgDn up/down 1 page, Home/End, <Esc> exits...");
  EXPECT_EQ(t.Row(2), "Line 1");
  EXPECT_EQ(t.Row(11), "Line 10");
  EXPECT_EQ(t.Row(12), "");
  EXPECT_EQ(t.Attr(1, 2), 0x0A);  // light green
}

TEST(Instructions, HeadingsInTheMenusColoursManualInLightGreen) {
  // The two heading rows are written before the viewer turns to light green for the manual.
  struct Case {
    uint8_t mode, heading, manual;
  };
  for (Case c : {Case{0, 0x0B, 0x0A}, Case{7, 0x07, 0x07}, Case{15, 0x0F, 0x0F}}) {
    TestGame t;
    t.game.config.TextColourMode = c.mode;
    // The main menu's colours: light cyan on black, or the monochrome mode's.
    t.game.display.TextFg = c.mode == 0 ? 11 : c.mode;
    t.game.display.TextBg = 0;
    TextColor(t.game, t.game.display.TextFg);
    TextBackground(t.game, 0);
    t.dir.WriteText("brack2.doc", Lines(30));
    t.platform.PushKey('x');
    EXPECT_THROW(ShowInstructions(t.game), ScriptEnded);
    EXPECT_EQ(t.Attr(11, 1), c.heading) << int(c.mode);
    EXPECT_EQ(t.Attr(4, 25), c.heading) << int(c.mode);
    EXPECT_EQ(t.Attr(1, 2), c.manual) << int(c.mode);
    EXPECT_EQ(t.Attr(1, 24), c.manual) << int(c.mode);
  }
}

TEST(Instructions, EndShowsTheLastPage) {
  TestGame t;
  t.dir.WriteText("BRACK2.DOC", Lines(100));
  t.platform.PushExtended(79);
  t.platform.PushKey('x');
  EXPECT_THROW(ShowInstructions(t.game), ScriptEnded);
  EXPECT_EQ(t.Row(2), "Line 78");
  EXPECT_EQ(t.Row(24), "Line 100");
}

TEST(Instructions, CapitalPScrollsDownAndEscLeaves) {
  TestGame t;
  t.dir.WriteText("brack2.doc", Lines(50));
  t.platform.PushKey('P');
  t.platform.PushKey('x');
  EXPECT_THROW(ShowInstructions(t.game), ScriptEnded);
  EXPECT_EQ(t.Row(2), "Line 2");
  TestGame u;
  u.dir.WriteText("brack2.doc", Lines(50));
  u.platform.PushKey(27);
  ShowInstructions(u.game);
  EXPECT_FALSE(u.game.SharedInput.BoundToFile());
}

TEST(Instructions, BadManuals) {
  TestGame t;
  std::string text = std::string(120, 'a') + "\n" + std::string("x\0y\x1Az", 5) + "\n";
  for (int i = 3; i <= 600; ++i) {
    text += 'L';
    text += std::to_string(i);
    text += '\n';
  }
  t.dir.WriteText("brack2.doc", text);
  bool found = false;
  const auto lines = ReadInstructionLines(t.game, found);
  ASSERT_TRUE(found);
  ASSERT_EQ(lines.size(), 469u);
  EXPECT_EQ(lines[0], std::string(80, 'a'));
  EXPECT_EQ(lines[1], std::string("x\0y\x1Az", 5));
  EXPECT_EQ(lines[468], "L469");
  t.platform.PushExtended(79);
  t.platform.PushKey('x');
  EXPECT_THROW(ShowInstructions(t.game), ScriptEnded);
  EXPECT_EQ(t.Row(24), "L469");
  TestGame first;
  first.dir.WriteText("brack2.doc", text);
  first.platform.PushKey('x');
  EXPECT_THROW(ShowInstructions(first.game), ScriptEnded);
  EXPECT_EQ(first.game.screen().Cell(2, 3).ch, 0);   // the byte 0 is shown as it is
  EXPECT_EQ(first.game.screen().Cell(4, 3).ch, 26);  // so is the byte 26

  TestGame empty;
  empty.dir.WriteText("brack2.doc", "");
  empty.platform.PushExtended(81);
  empty.platform.PushKey(27);
  ShowInstructions(empty.game);
  EXPECT_EQ(empty.Row(2), "");
}

TEST(Instructions, MissingManual) {
  TestGame t;
  t.platform.PushKey(' ');
  ShowInstructions(t.game);
  EXPECT_EQ(t.Row(2), "File BRACK2.DOC not found!");
  EXPECT_EQ(t.platform.GetSpeaker().Log().size(), 129u);
  EXPECT_EQ(t.platform.KeysLeft(), 0u);
}

}  // namespace
}  // namespace tanglefin
