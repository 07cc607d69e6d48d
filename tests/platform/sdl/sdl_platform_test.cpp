// The window backend on SDL's dummy drivers: it opens, presents, queues keys and ends on close.
#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/sdl_render.h"

namespace tanglefin {
namespace {

// The tests never open a real window or sound device, however they are started.
class DummyDrivers : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};
const ::testing::Environment* const kDummyDrivers =
    ::testing::AddGlobalTestEnvironment(new DummyDrivers);

class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    std::unique_ptr<Platform> p = CreateSdlPlatform(std::filesystem::temp_directory_path().string(),
                                                    WindowOptions{1, false, {}}, error);
    ASSERT_NE(p, nullptr) << error;
    platform.reset(static_cast<SdlPlatform*>(p.release()));
  }

  void PushKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.windowID = SDL_GetWindowID(platform->Window());
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(platform->Window());
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  std::vector<uint8_t> ReadAll() {
    std::vector<uint8_t> out;
    while (platform->KeyPressed()) out.push_back(platform->ReadKey());
    return out;
  }

  // The colour shown at a point of the window, read back from what was presented.
  uint32_t WindowPixel(int x, int y) { return platform->ShownPixel(x, y); }

  std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, IsAVgaWindowTitledTanglefin) {
  EXPECT_EQ(platform->DetectAdapter(), 9);
  EXPECT_STREQ(SDL_GetWindowTitle(platform->Window()), "TANGLEFIN");
  int w = 0, h = 0;
  SDL_GetWindowSize(platform->Window(), &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  ASSERT_NE(platform->GetScreen().TextFont(), nullptr);
  EXPECT_EQ(platform->GetScreen().TextFont()->height, 16);
  ASSERT_NE(platform->GetScreen().GraphicsFont(), nullptr);
  EXPECT_EQ(platform->GetScreen().GraphicsFont()->height, 8);
}

TEST_F(SdlPlatformTest, TheHintIsInTheTitleWhileHintsAreOn) {
  platform->SetHint("Arrows aim \xfa Enter casts \xfa Esc cancels");
  EXPECT_STREQ(SDL_GetWindowTitle(platform->Window()),
               "TANGLEFIN - Arrows aim \xc2\xb7 Enter casts \xc2\xb7 Esc cancels");
  platform->SetHint("");
  EXPECT_STREQ(SDL_GetWindowTitle(platform->Window()), "TANGLEFIN");
  platform->SetHintsOn(false);
  platform->SetHint("Any key: next page");
  EXPECT_STREQ(SDL_GetWindowTitle(platform->Window()), "TANGLEFIN");
  EXPECT_EQ(platform->Hint(), "");
}

TEST_F(SdlPlatformTest, PresentsTextAndGraphicsScreens) {
  Screen& screen = platform->GetScreen();
  screen.ClearText(0x1F);
  screen.GotoXY(30, 12);
  screen.WriteText("TANGLEFIN", 0x1F);
  platform->Present();
  // Blue fills the window, which the 640x400 text screen covers at 4:3.
  EXPECT_EQ(WindowPixel(100, 350), 0x0000AAu);
  EXPECT_EQ(WindowPixel(600, 10), 0x0000AAu);

  screen.SetMode(ScreenMode::kVga350);
  screen.Bar(0, 0, 639, 349, 6);
  platform->Present();
  EXPECT_EQ(WindowPixel(320, 240), 0xAA5500u);

  screen.SetMode(ScreenMode::kVga480);
  screen.SetBackgroundColour(4);
  platform->Present();
  EXPECT_EQ(WindowPixel(320, 240), 0xAA0000u);
}

TEST_F(SdlPlatformTest, ShowsAWindowResizedToAnyShapeAsFourByThree) {
  platform->GetScreen().SetMode(ScreenMode::kVga480);
  platform->GetScreen().Bar(0, 0, 639, 479, 15);
  SDL_SetWindowSize(platform->Window(), 1000, 480);
  platform->Present();
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(platform->Window(), &w, &h);
  const ScreenRect r = AspectRect(w, h);
  ASSERT_GT(r.x, 0);
  EXPECT_EQ(WindowPixel(r.x + r.w / 2, r.y + r.h / 2), 0xFFFFFFu);
  EXPECT_EQ(WindowPixel(r.x / 2, r.h / 2), 0x000000u);  // the bar beside the picture
}

TEST_F(SdlPlatformTest, KeysArriveAsDosBytes) {
  PushKey(SDLK_F1, SDL_SCANCODE_F1);
  PushKey(SDLK_UP, SDL_SCANCODE_UP);
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
  PushKey(SDLK_e, SDL_SCANCODE_E);
  PushText("\xc3\xa9");
  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(ReadAll(), (std::vector<uint8_t>{0, 59, 0, 72, 13, 130, 27}));
}

TEST_F(SdlPlatformTest, ReadKeyWaitsForTheNextKey) {
  PushKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
  EXPECT_EQ(platform->ReadKey(), 0);
  EXPECT_EQ(platform->ReadKey(), 80);
  EXPECT_FALSE(platform->KeyPressed());
}

TEST_F(SdlPlatformTest, AltLetterIsNotTypedAsWell) {
  PushKey(SDLK_a, SDL_SCANCODE_A, KMOD_LALT);
  PushText("a");
  PushKey(SDLK_b, SDL_SCANCODE_B);
  PushText("b");
  EXPECT_EQ(ReadAll(), (std::vector<uint8_t>{0, 30, 'b'}));
}

TEST_F(SdlPlatformTest, RightAltIsAltOrAltGrByWhatItTypes) {
  // Right Alt acting as Alt: the text is the key's own letter.
  PushKey(SDLK_s, SDL_SCANCODE_S, KMOD_RALT);
  PushText("s");
  // AltGr: the text is a character of its own.
  PushKey(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT);
  PushText("@");
  // No text at all: Alt.
  PushKey(SDLK_d, SDL_SCANCODE_D, KMOD_RALT);
  EXPECT_EQ(ReadAll(), (std::vector<uint8_t>{0, 31, '@', 0, 32}));
}

TEST_F(SdlPlatformTest, AltEnterTogglesFullScreenAndGivesNoKey) {
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_FALSE(platform->KeyPressed());
  EXPECT_NE(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN, 0u);
  PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_FALSE(platform->KeyPressed());
  EXPECT_EQ(SDL_GetWindowFlags(platform->Window()) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(SdlPlatformTest, TypeAheadHoldsFifteenKeysAndKeepsTheLastOneTyped) {
  // A held F1, then Esc: the oldest keys give way, so the Esc is among the fifteen kept.
  for (int i = 0; i < 40; ++i) PushKey(SDLK_F1, SDL_SCANCODE_F1);
  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  const std::vector<uint8_t> keys = ReadAll();
  ASSERT_EQ(keys.size(), 14u * 2 + 1);
  // Whole keys only: every one still a 0 and its code.
  for (size_t i = 0; i + 1 < keys.size(); i += 2) {
    EXPECT_EQ(keys[i], 0);
    EXPECT_EQ(keys[i + 1], 59);
  }
  EXPECT_EQ(keys.back(), 27);
}

TEST_F(SdlPlatformTest, WaitKeyUntilReturnsAtTheDeadlineWithoutAKey) {
  const int64_t deadline = platform->NowUs() + 20'000;
  EXPECT_FALSE(platform->WaitKeyUntil(deadline));
  EXPECT_GE(platform->NowUs(), deadline);

  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(platform->WaitKeyUntil(platform->NowUs() + 10'000'000));
  EXPECT_EQ(platform->ReadKey(), 27);
}

TEST_F(SdlPlatformTest, DelayLetsTheTimeGoByAndKeepsKeys) {
  PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  const int64_t before = platform->NowUs();
  platform->Delay(15);
  EXPECT_GE(platform->NowUs() - before, 15'000);
  EXPECT_EQ(ReadAll(), (std::vector<uint8_t>{27}));
}

TEST_F(SdlPlatformTest, ABurstOfTonesTakesItsLength) {
  // Each change without a wait lasts the speaker's short fixed time; many of them hold the
  // game back until the clock has caught up with most of the burst.
  const int64_t before = platform->NowUs();
  constexpr int kChanges = 1000;
  for (int i = 0; i < kChanges; ++i) platform->Sound(100 + i);
  platform->NoSound();
  const int64_t burstUs = kChanges * Speaker::kToneChangeUs;
  EXPECT_GE(platform->NowUs() - before, burstUs - 5000);
}

TEST_F(SdlPlatformTest, ClosingTheWindowEndsTheProgram) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  try {
    platform->ReadKey();
    FAIL() << "ReadKey returned after the window was closed";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  // Every later wait ends the program as well.
  EXPECT_THROW(platform->WaitKeyUntil(platform->NowUs() + 1000), ProgramExit);
  EXPECT_THROW(platform->Delay(1), ProgramExit);
  EXPECT_THROW(platform->KeyPressed(), ProgramExit);
}

TEST_F(SdlPlatformTest, F12SavesTheScreenAsShownAndSaysSoInTheTitle) {
  Screen& screen = platform->GetScreen();
  screen.SetMode(ScreenMode::kVga350);
  screen.Bar(0, 0, 639, 349, 6);
  screen.Bar(0, 0, 9, 9, 15);
  PushKey(SDLK_F12, SDL_SCANCODE_F12);
  EXPECT_FALSE(platform->KeyPressed());  // not a key of the game's
  const std::string title = SDL_GetWindowTitle(platform->Window());
  const std::string prefix = "TANGLEFIN - screenshot saved: ";
  ASSERT_EQ(title.rfind(prefix, 0), 0u) << title;
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / title.substr(prefix.size());
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  // A PNG of the 4:3 picture: 640x480 for the 640x350 screen.
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  const auto be32 = [&](int at) {
    return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 480);
  std::filesystem::remove(file);
  // The game's screen itself is untouched.
  EXPECT_EQ(screen.PagePixel(0, 5, 5), 15);
  EXPECT_EQ(screen.PagePixel(0, 320, 200), 6);
}

TEST_F(SdlPlatformTest, AfterTheFirstPictureOnlyWhatChangedIsUpdated) {
  Screen& screen = platform->GetScreen();
  screen.ClearText(0x1F);
  platform->Present();
  screen.SetCell(40, 12, TextCell{'X', 0x1E});
  platform->Present();
  ASSERT_FALSE(platform->LastUpdate().empty());
  int area = 0;
  for (const ScreenRect& r : platform->LastUpdate()) area += r.w * r.h;
  // One cell of the 640x480 window is 8x19 pixels (a blended row or two besides).
  EXPECT_LE(area, 8 * 22);
  EXPECT_EQ(WindowPixel(0, 0), 0x0000AAu);
}

// The variables that say where a window can go, put back as they were when the test ends.
constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
class SavedDisplayVariables {
 public:
  SavedDisplayVariables() {
    for (const char* name : kDisplayVariables) {
      const char* v = std::getenv(name);
      saved_.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  ~SavedDisplayVariables() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i])
        setenv(kDisplayVariables[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kDisplayVariables[i]);
    }
  }

 private:
  std::vector<std::optional<std::string>> saved_;
};

TEST(WindowWithoutDisplay, FailsAtOnceSayingWhy) {
  const SavedDisplayVariables saved;
  for (const char* name : kDisplayVariables) unsetenv(name);
  std::string error;
  EXPECT_EQ(CreateSdlPlatform(".", WindowOptions{}, error), nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

TEST(DisplayAvailable, NeedsADesktopOrANamedVideoDriver) {
  const SavedDisplayVariables saved;
  struct Case {
    const char* display;
    const char* wayland;
    const char* driver;
    bool available;
  } cases[] = {
      {nullptr, nullptr, nullptr, false}, {"", "", "", false},
      {":0", nullptr, nullptr, true},     {nullptr, "wayland-0", nullptr, true},
      {nullptr, nullptr, "dummy", true},  {":1", "wayland-1", "x11", true},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.display, c.wayland, c.driver};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr)
        setenv(kDisplayVariables[i], values[i], 1);
      else
        unsetenv(kDisplayVariables[i]);
    }
    EXPECT_EQ(DisplayAvailable(), c.available)
        << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
        << (c.driver ? c.driver : "-");
  }
}

}  // namespace
}  // namespace tanglefin
