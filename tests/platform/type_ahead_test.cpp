// The type-ahead every backend keeps: fifteen keys, whole extended keys, the newest never lost.
#include "platform/type_ahead.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"

namespace tanglefin {
namespace {

std::vector<int> ReadAll(TypeAhead& t, int64_t nowUs) {
  std::vector<int> bytes;
  while (t.HasKey()) bytes.push_back(t.Pop(nowUs));
  return bytes;
}

TEST(TypeAhead, HoldsFifteenKeysAndTheOldestGiveWay) {
  struct Case {
    const char* what;
    int typed;          // Spaces typed before an Esc
    size_t keptSpaces;  // Spaces read before the Esc
  };
  const Case cases[] = {
      {"a few", 3, 3}, {"fourteen", 14, 14}, {"fifteen", 15, 14}, {"forty", 40, 14}};
  for (const Case& c : cases) {
    TypeAhead t;
    for (int i = 0; i < c.typed; ++i) t.Push(' ', 0);
    t.Push(27, 0);
    EXPECT_EQ(t.Keys(), std::min<size_t>(c.typed + 1, TypeAhead::kCapacity)) << c.what;
    std::vector<int> expected(c.keptSpaces, ' ');
    expected.push_back(27);
    EXPECT_EQ(ReadAll(t, 0), expected) << c.what;
  }
}

TEST(TypeAhead, AnExtendedKeyIsOneKeyAndIsReadWhole) {
  TypeAhead t;
  for (int i = 0; i < 20; ++i) t.PushExtended(72, 0);  // a held Up
  EXPECT_EQ(t.Keys(), 15u);
  EXPECT_EQ(t.Bytes(), 30u);
  // Half-way through a key, more typing does not take its code away: the next ones give way.
  EXPECT_EQ(t.Pop(0), 0);
  t.PushBytes({0, 80, 'x'}, 0);  // Down, then x
  EXPECT_EQ(t.Pop(0), 72);
  std::vector<int> rest = ReadAll(t, 0);
  ASSERT_EQ(rest.size(), 12u * 2 + 3);
  EXPECT_EQ(std::vector<int>(rest.end() - 3, rest.end()), (std::vector<int>{0, 80, 'x'}));
  for (size_t i = 0; i + 3 < rest.size(); i += 2) {
    EXPECT_EQ(rest[i], 0);
    EXPECT_EQ(rest[i + 1], 72);
  }
}

TEST(TypeAhead, KeysWaitingTooLongGiveWayToNewerOnesButTheNewestStays) {
  struct Case {
    const char* what;
    int64_t readAtUs;
    std::vector<int> read;
  };
  const Case cases[] = {
      {"read at once", 0, {'a', 'b', 'c'}},
      {"read just in time", TypeAhead::kStaleUs, {'a', 'b', 'c'}},
      // a and b have waited too long; c, the newest, acts.
      {"read late", TypeAhead::kStaleUs + 1, {'c'}},
      {"read much later", 60 * TypeAhead::kStaleUs, {'c'}},
  };
  for (const Case& c : cases) {
    TypeAhead t;
    t.Push('a', 0);
    t.Push('b', 0);
    t.Push('c', 1);
    EXPECT_EQ(ReadAll(t, c.readAtUs), c.read) << c.what;
  }
  // A key alone is never stale.
  TypeAhead alone;
  alone.Push('z', 0);
  EXPECT_EQ(ReadAll(alone, 60 * TypeAhead::kStaleUs), std::vector<int>{'z'});
}

// Keys typed on a typist's rhythm ("gap") wait in the headless type-ahead while the game is busy.
TEST(TypeAhead, HeadlessKeysTypedAheadWaitInTheTypeAhead) {
  HeadlessPlatform p(".");
  std::string error;
  ASSERT_TRUE(p.LoadScript(
      "key a\ngap 100\nkey b\ngap 100\nkey c\ngap 100\nkey d\ngap 100\nkey Up\n", error))
      << error;
  EXPECT_EQ(p.ReadKey(), 'a');
  EXPECT_FALSE(p.KeyPressed());
  p.Delay(1000);  // the game is busy; b, c, d and Up have all been typed meanwhile
  EXPECT_EQ(p.KeysLeft(), 5u);
  EXPECT_TRUE(p.KeyPressed());
  std::vector<int> bytes;
  bytes.reserve(5);
  for (int i = 0; i < 5; ++i) bytes.push_back(p.ReadKey());
  EXPECT_EQ(bytes, (std::vector<int>{'b', 'c', 'd', 0, 72}));
  EXPECT_EQ(p.NowUs(), 1000000);  // nothing was waited for: they were there
}

}  // namespace
}  // namespace tanglefin
