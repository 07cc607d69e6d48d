// Key presses and typed text in the window become the DOS keyboard's bytes.
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tanglefin {
namespace {

using Bytes = std::vector<uint8_t>;

// One row of the table: a key press as SDL reports it, and the exact answer TranslateKey must
// give. The name also becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only, or GoogleTest refuses the suite.
struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  uint16_t mod;
  Bytes bytes;
  // True when the text event that follows the press must be dropped, so that the key is not
  // entered a second time as a character.
  bool swallowText;
};

// GoogleTest finds this by the type of its argument and uses it in failure messages; without it a
// row would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, GivesTheDosBytes) {
  const KeyCase& c = GetParam();
  const KeyBytes r = TranslateKey(c.sym, c.scancode, c.mod);
  EXPECT_EQ(r.bytes, c.bytes);
  EXPECT_EQ(r.swallowText, c.swallowText);
  // No row of the table holds Right Alt, the one modifier that leaves a press undecided, so this
  // must be false for each of them. The RightAlt tests below take the other case.
  EXPECT_FALSE(r.rightAltPending);
}

// A key without a character gives two bytes, 0 and then a code; the others give one byte or none.
// The codes run on within a modifier: F1 is 59, so F10 is 59 + 9 = 68, and Alt with 1 is 120, so
// Alt with 0, the tenth digit key, is 129. Ctrl with a letter gives its place in the alphabet, A 1
// and Z 26. The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    ::testing::Values(
        KeyCase{"F1", SDLK_F1, SDL_SCANCODE_F1, 0, {0, 59}, true},
        KeyCase{"F10", SDLK_F10, SDL_SCANCODE_F10, 0, {0, 68}, true},
        KeyCase{"ShiftF1", SDLK_F1, SDL_SCANCODE_F1, KMOD_LSHIFT, {0, 84}, true},
        KeyCase{"CtrlF2", SDLK_F2, SDL_SCANCODE_F2, KMOD_LCTRL, {0, 95}, true},
        KeyCase{"AltF3", SDLK_F3, SDL_SCANCODE_F3, KMOD_LALT, {0, 106}, true},
        KeyCase{"F12", SDLK_F12, SDL_SCANCODE_F12, 0, {0, 134}, true},
        KeyCase{"Up", SDLK_UP, SDL_SCANCODE_UP, 0, {0, 72}, true},
        KeyCase{"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0, {0, 80}, true},
        KeyCase{"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0, {0, 75}, true},
        KeyCase{"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, {0, 77}, true},
        KeyCase{"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, {0, 73}, true},
        KeyCase{"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, {0, 81}, true},
        KeyCase{"Home", SDLK_HOME, SDL_SCANCODE_HOME, 0, {0, 71}, true},
        KeyCase{"End", SDLK_END, SDL_SCANCODE_END, 0, {0, 79}, true},
        KeyCase{"Insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, {0, 82}, true},
        KeyCase{"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, {0, 83}, true},
        KeyCase{"ShiftUp", SDLK_UP, SDL_SCANCODE_UP, KMOD_RSHIFT, {0, 72}, true},
        KeyCase{"CtrlLeft", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL, {0, 115}, true},
        KeyCase{"KeypadUpNumLockOff", SDLK_KP_8, SDL_SCANCODE_KP_8, 0, {0, 72}, true},
        KeyCase{"KeypadPgDnNumLockOff", SDLK_KP_3, SDL_SCANCODE_KP_3, 0, {0, 81}, true},
        KeyCase{"KeypadDelNumLockOff", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, {0, 83}, true},
        KeyCase{"KeypadDigitNumLockOn", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, {}, false},
        KeyCase{"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, {13}, false},
        KeyCase{"KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, {13}, false},
        KeyCase{"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, {27}, false},
        KeyCase{"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, {8}, false},
        KeyCase{"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, {9}, true},
        KeyCase{"ShiftTab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, {0, 15}, true},
        KeyCase{"AltA", SDLK_a, SDL_SCANCODE_A, KMOD_LALT, {0, 30}, true},
        KeyCase{"AltS", SDLK_s, SDL_SCANCODE_S, KMOD_LALT, {0, 31}, true},
        KeyCase{"AltD", SDLK_d, SDL_SCANCODE_D, KMOD_LALT, {0, 32}, true},
        KeyCase{"AltF", SDLK_f, SDL_SCANCODE_F, KMOD_LALT, {0, 33}, true},
        KeyCase{"AltR", SDLK_r, SDL_SCANCODE_R, KMOD_LALT, {0, 19}, true},
        KeyCase{"AltQ", SDLK_q, SDL_SCANCODE_Q, KMOD_LALT, {0, 16}, true},
        KeyCase{"AltP", SDLK_p, SDL_SCANCODE_P, KMOD_LALT, {0, 25}, true},
        KeyCase{"AltL", SDLK_l, SDL_SCANCODE_L, KMOD_LALT, {0, 38}, true},
        KeyCase{"AltZ", SDLK_z, SDL_SCANCODE_Z, KMOD_LALT, {0, 44}, true},
        KeyCase{"AltM", SDLK_m, SDL_SCANCODE_M, KMOD_LALT, {0, 50}, true},
        KeyCase{"ShiftAltA", SDLK_a, SDL_SCANCODE_A, KMOD_LALT | KMOD_LSHIFT, {0, 30}, true},
        // The letter on the key counts, wherever the layout puts it (AZERTY's A sits on Q).
        KeyCase{"AltAOnAzerty", SDLK_a, SDL_SCANCODE_Q, KMOD_LALT, {0, 30}, true},
        // A layout without Latin letters falls back to the key's place.
        KeyCase{"AltCyrillic", 0x0444, SDL_SCANCODE_A, KMOD_LALT, {0, 30}, true},
        KeyCase{"Alt1", SDLK_1, SDL_SCANCODE_1, KMOD_LALT, {0, 120}, true},
        KeyCase{"Alt0", SDLK_0, SDL_SCANCODE_0, KMOD_LALT, {0, 129}, true},
        KeyCase{"AltComma", SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LALT, {}, true},
        KeyCase{"CtrlA", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, {1}, true},
        KeyCase{"CtrlZ", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, {26}, true},
        KeyCase{"CtrlEnter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, {10}, false},
        // Characters come as text events, not from the key press.
        KeyCase{"PlainLetter", SDLK_a, SDL_SCANCODE_A, 0, {}, false},
        KeyCase{"ShiftedLetter", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS, {}, false},
        KeyCase{"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, {}, false},
        KeyCase{"ShiftAlone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, {}, false}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Right Alt serves as AltGr on many layouts, and the press alone does not tell which is meant.
// TranslateKey therefore returns the Alt bytes as a proposal and sets rightAltPending; the caller
// settles it when the text arrives, or fails to.
TEST(RightAlt, WaitsForTheTextToTellAltFromAltGr) {
  const KeyBytes a = TranslateKey(SDLK_a, SDL_SCANCODE_A, KMOD_RALT);
  EXPECT_TRUE(a.rightAltPending);
  EXPECT_EQ(a.bytes, (Bytes{0, 30}));
  // The text must get through here, since it is what decides between the two meanings. Left Alt
  // with the same key swallows it.
  EXPECT_FALSE(a.swallowText);

  // With Left Alt or Ctrl held as well it is Alt outright.
  const KeyBytes both = TranslateKey(SDLK_a, SDL_SCANCODE_A, KMOD_RALT | KMOD_LALT);
  EXPECT_FALSE(both.rightAltPending);
  EXPECT_EQ(both.bytes, (Bytes{0, 30}));

  // AltGr with a key that has no Alt code types its character.
  const KeyBytes bracket = TranslateKey(SDLK_8, SDL_SCANCODE_LEFTBRACKET, KMOD_RALT);
  // The keycode is the digit 8 but the key sits at the left bracket, and no bytes are expected: a
  // digit keycode by itself does not earn an Alt code. With nothing to propose, the text that
  // follows is simply typed.
  EXPECT_TRUE(bracket.bytes.empty());
  EXPECT_FALSE(bracket.swallowText);
}

// TextIsPlainKey answers whether the text is just what the key types by itself, in either case:
// "a" and "A" are both plain for the A key, so Right Alt was Alt. "@" from Q is a character of its
// own, so it was AltGr. Text of more than one character is not plain even if it begins with the
// key's letter, as "ab" shows.
TEST(RightAlt, PlainTextMeansAltAndOtherTextMeansAltGr) {
  struct Case {
    const char* text;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    bool plain;
  } cases[] = {
      {"a", SDLK_a, SDL_SCANCODE_A, true},         {"A", SDLK_a, SDL_SCANCODE_A, true},
      {"@", SDLK_q, SDL_SCANCODE_Q, false},        {"\xe2\x82\xac", SDLK_e, SDL_SCANCODE_E, false},
      {"1", SDLK_1, SDL_SCANCODE_1, true},         {"\xc2\xb2", SDLK_2, SDL_SCANCODE_2, false},
      {"-", SDLK_MINUS, SDL_SCANCODE_MINUS, true}, {"ab", SDLK_a, SDL_SCANCODE_A, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextIsPlainKey(c.text, c.sym, c.scancode), c.plain) << c.text;
}

// Each character is translated separately, and one that cannot be is left out without stopping the
// rest: x, euro, y gives x and y. When adding rows, mind that a hex escape in C++ takes in every
// hex digit that follows it. The y after \xac is not one, but a letter from a to f there would be
// read as part of the escape.
TEST(Text, BecomesCodePage437) {
  struct Case {
    const char* utf8;
    Bytes bytes;
  } cases[] = {
      {"A", {65}},
      {"Bob Smith", {'B', 'o', 'b', ' ', 'S', 'm', 'i', 't', 'h'}},
      {"\xc3\xa9", {130}},   // é
      {"\xc3\xbc", {129}},   // ü
      {"\xc3\x91", {165}},   // Ñ
      {"\xc2\xbd", {171}},   // ½
      {"\xc3\x9f", {225}},   // ß
      {"\xe2\x82\xac", {}},  // € has no place in code page 437
      {"x\xe2\x82\xacy", {'x', 'y'}},
      {"\xff", {}},  // not UTF-8
      {"\xc3", {}},  // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateText(c.utf8), c.bytes) << c.utf8;
}

}  // namespace
}  // namespace tanglefin
