// Tests of the terminal key decoder: what each key a terminal sends becomes for the game.
#include "platform/term/term_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tanglefin {
namespace {

constexpr int64_t kLater = 10 * KeyDecoder::kEscapeTimeoutUs;

std::vector<int> Drain(KeyDecoder& decoder) {
  std::vector<int> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey(0));
  return keys;
}

// Everything decoded from `bytes` fed in pieces at time 0, once the Esc timeout has run out.
std::vector<int> Decode(const std::vector<std::string>& pieces) {
  KeyDecoder decoder;
  for (const std::string& piece : pieces) decoder.Feed(piece, 0);
  decoder.Expire(kLater);
  return Drain(decoder);
}

struct KeyCase {
  const char* name;
  std::string bytes;
  std::vector<int> keys;
};

const std::vector<KeyCase>& KeyCases() {
  static const std::vector<KeyCase> cases = {
      {"Up", "\x1b[A", {0, 72}},
      {"Down", "\x1b[B", {0, 80}},
      {"Right", "\x1b[C", {0, 77}},
      {"Left", "\x1b[D", {0, 75}},
      {"Up in application mode", "\x1bOA", {0, 72}},
      {"Down in application mode", "\x1bOB", {0, 80}},
      {"Right in application mode", "\x1bOC", {0, 77}},
      {"Left in application mode", "\x1bOD", {0, 75}},
      {"Ctrl+Up counts as Up", "\x1b[1;5A", {0, 72}},
      {"Shift+Left counts as Left", "\x1b[1;2D", {0, 75}},
      {"rxvt Shift+Down", "\x1b[b", {0, 80}},
      {"rxvt Ctrl+Right", "\x1bOc", {0, 77}},
      {"Home", "\x1b[H", {0, 71}},
      {"End", "\x1b[F", {0, 79}},
      {"Home as 1~", "\x1b[1~", {0, 71}},
      {"End as 4~", "\x1b[4~", {0, 79}},
      {"Home in application mode", "\x1bOH", {0, 71}},
      {"End in application mode", "\x1bOF", {0, 79}},
      {"rxvt Home", "\x1b[7~", {0, 71}},
      {"rxvt End", "\x1b[8~", {0, 79}},
      {"PgUp", "\x1b[5~", {0, 73}},
      {"PgDn", "\x1b[6~", {0, 81}},
      {"Ctrl+PgUp counts as PgUp", "\x1b[5;5~", {0, 73}},
      {"rxvt Shift+PgDn", "\x1b[6$", {0, 81}},
      {"rxvt Ctrl+PgUp", "\x1b[5^", {0, 73}},
      {"Insert", "\x1b[2~", {0, 82}},
      {"Delete", "\x1b[3~", {0, 83}},
      {"F1", "\x1bOP", {0, 59}},
      {"F2", "\x1bOQ", {0, 60}},
      {"F3", "\x1bOR", {0, 61}},
      {"F4", "\x1bOS", {0, 62}},
      {"Shift+F1 counts as F1", "\x1b[1;2P", {0, 59}},
      {"F1 as 11~", "\x1b[11~", {0, 59}},
      {"F2 as 12~", "\x1b[12~", {0, 60}},
      {"F3 as 13~", "\x1b[13~", {0, 61}},
      {"F4 as 14~", "\x1b[14~", {0, 62}},
      {"F5", "\x1b[15~", {0, 63}},
      {"F6", "\x1b[17~", {0, 64}},
      {"F7", "\x1b[18~", {0, 65}},
      {"F8", "\x1b[19~", {0, 66}},
      {"F9", "\x1b[20~", {0, 67}},
      {"F10", "\x1b[21~", {0, 68}},
      {"F11", "\x1b[23~", {0, 133}},
      {"Linux console F1", "\x1b[[A", {0, 59}},
      {"Linux console F5", "\x1b[[E", {0, 63}},
      {"Shift+Tab", "\x1b[Z", {0, 15}},
      {"Alt+A", "\033a", {0, 30}},
      {"Alt+S", "\x1bs", {0, 31}},
      {"Alt+D", "\033d", {0, 32}},
      {"Alt+F", "\033f", {0, 33}},
      {"Alt+R", "\x1br", {0, 19}},
      {"Alt+Shift+A counts as Alt+A", "\033A", {0, 30}},
      {"Alt+1", "\0331", {0, 120}},
      {"Alt+0", "\0330", {0, 129}},
      {"Esc then a key that does not combine", "\x1b-", {27, '-'}},
      {"Esc Esc", "\x1b\x1b", {27, 27}},
      {"Esc then Up", "\x1b\x1b[A", {27, 0, 72}},
      {"lone Esc", "\x1b", {27}},
      {"Alt+O when nothing follows", "\x1bO", {0, 24}},
      {"Enter as CR", "\r", {13}},
      {"Enter as LF", "\n", {13}},
      {"keypad Enter", "\x1bOM", {13}},
      {"keypad digit in application mode", "\x1bOq", {'1'}},
      {"Backspace as DEL", "\x7f", {8}},
      {"Backspace as BS", "\b", {8}},
      {"Tab", "\t", {9}},
      {"Space", " ", {32}},
      {"Ctrl+A", "\x01", {1}},
      {"Ctrl+Space is dropped", std::string("\0", 1), {}},
      {"text", "Bob 7!", {'B', 'o', 'b', ' ', '7', '!'}},
      {"keys and text together", "\x1b[Ax\x1bOPy", {0, 72, 'x', 0, 59, 'y'}},
      {"e acute", "\xc3\xa9", {130}},
      {"u umlaut", "\xc3\xbc", {129}},
      {"one half", "\xc2\xbd", {171}},
      {"pound sign", "\xc2\xa3", {156}},
      {"light shade", "\xe2\x96\x91", {176}},
      {"Greek beta as sharp s", "\xc3\x9f", {225}},
      {"a character the PC lacks is dropped", "a\xe2\x82\xacz", {'a', 'z'}},
      {"an emoji is dropped", "\xf0\x9f\x90\x9f!", {'!'}},
      {"a smiley does not become Ctrl+A", "\xe2\x98\xba", {}},
      {"a broken UTF-8 character is dropped", "\xc3(", {'('}},
      {"a stray continuation byte is dropped", "\x80x", {'x'}},
      {"an overlong form is dropped", "\xe0\x80\xafx", {'x'}},
      {"bracketed paste markers are dropped", "\x1b[200~hi\x1b[201~", {'h', 'i'}},
      {"focus reports are dropped", "\x1b[I\x1b[O", {}},
      {"mouse reports are dropped", "\x1b[<0;10;5M", {}},
      {"an unknown numbered key is dropped", "\x1b[99~k", {'k'}},
      {"a sequence broken off by Esc", "\x1b[1;\x1b[B", {0, 80}},
  };
  return cases;
}

TEST(KeyDecoder, DecodesEachKeyOfTheTable) {
  for (const KeyCase& c : KeyCases()) {
    EXPECT_EQ(Decode({c.bytes}), c.keys) << c.name;
  }
}

TEST(KeyDecoder, DecodesTheSameWhenTheBytesArriveInPieces) {
  for (const KeyCase& c : KeyCases()) {
    // Byte by byte.
    std::vector<std::string> bytes;
    for (char b : c.bytes) bytes.emplace_back(1, b);
    EXPECT_EQ(Decode(bytes), c.keys) << c.name << " byte by byte";
    // Cut in two at every place.
    for (size_t cut = 1; cut < c.bytes.size(); ++cut) {
      EXPECT_EQ(Decode({c.bytes.substr(0, cut), c.bytes.substr(cut)}), c.keys)
          << c.name << " cut after " << cut;
    }
  }
}

TEST(KeyDecoder, F12IsTheScreenshotKeyAndNotTheGames) {
  KeyDecoder decoder;
  decoder.Feed("a\x1b[24~b\x1b[24~", 0);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{'a', 'b'}));
  EXPECT_TRUE(decoder.TakeScreenshotRequest());
  EXPECT_TRUE(decoder.TakeScreenshotRequest());
  EXPECT_FALSE(decoder.TakeScreenshotRequest());
}

TEST(KeyDecoder, LoneEscapeWaitsForItsTimeout) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 1000);
  EXPECT_FALSE(decoder.HasKey());
  ASSERT_TRUE(decoder.Deadline().has_value());
  EXPECT_EQ(*decoder.Deadline(), 1000 + KeyDecoder::kEscapeTimeoutUs);
  decoder.Expire(*decoder.Deadline() - 1);
  EXPECT_FALSE(decoder.HasKey());
  decoder.Expire(*decoder.Deadline());
  EXPECT_EQ(Drain(decoder), std::vector<int>{27});
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(KeyDecoder, NothingPendingHasNoDeadline) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.Deadline().has_value());
  decoder.Feed("\x1b[A", 0);
  EXPECT_FALSE(decoder.Deadline().has_value());
  EXPECT_EQ(Drain(decoder), (std::vector<int>{0, 72}));
}

struct TimedCase {
  const char* name;
  std::vector<std::pair<int64_t, std::string>> reads;  // (time, bytes)
  std::vector<int> keys;
};

TEST(KeyDecoder, EscapeCombinesOnlyWithWhatFollowsInTime) {
  const int64_t t = KeyDecoder::kEscapeTimeoutUs;
  const std::vector<TimedCase> cases = {
      {"Esc and a letter soon after is Alt+letter", {{0, "\x1b"}, {t - 1, "a"}}, {0, 30}},
      {"Esc and a letter later are two keys", {{0, "\x1b"}, {t, "a"}}, {27, 'a'}},
      {"a sequence arriving in time", {{0, "\x1b["}, {t / 2, "A"}}, {0, 72}},
      {"a sequence cut off for too long is dropped", {{0, "\x1b["}, {t + 1, "A"}}, {'A'}},
      {"the timeout counts from the last byte",
       {{0, "\x1b[1"}, {t - 1, ";5"}, {2 * t - 2, "B"}},
       {0, 80}},
      {"a UTF-8 character in two reads", {{0, "\xc3"}, {10, "\xa9"}}, {130}},
      {"Esc Esc, the second one alone", {{0, "\x1b\x1b"}, {3 * t, "x"}}, {27, 27, 'x'}},
  };
  for (const TimedCase& c : cases) {
    KeyDecoder decoder;
    for (const auto& [time, bytes] : c.reads) decoder.Feed(bytes, time);
    decoder.Expire(100 * t);
    EXPECT_EQ(Drain(decoder), c.keys) << c.name;
  }
}

TEST(KeyDecoder, KeysQueueInOrderAcrossReads) {
  KeyDecoder decoder;
  decoder.Feed("ab", 0);
  decoder.Feed("\x1b[B", 5);
  EXPECT_EQ(decoder.PopKey(0), 'a');
  decoder.Feed("c", 6);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{'b', 0, 80, 'c'}));
}

TEST(KeyDecoder, DroppingThePendingPartKeepsTheQueue) {
  KeyDecoder decoder;
  decoder.Feed("y\x1b[", 0);
  decoder.DropPending();
  EXPECT_FALSE(decoder.Deadline().has_value());
  decoder.Feed("A", 1);
  EXPECT_EQ(Drain(decoder), (std::vector<int>{'y', 'A'}));
}

}  // namespace
}  // namespace tanglefin
