// The speaker's audio device: it opens on SDL's dummy driver, or says it could not.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace tanglefin {
namespace {

int64_t SteadyUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TEST(SdlAudio, OpensOnTheDummyDriverAndCloses) {
  Speaker speaker;
  SdlAudio audio;
  EXPECT_FALSE(audio.IsOpen());
  ASSERT_TRUE(audio.Open(speaker, SteadyUs)) << SDL_GetError();
  EXPECT_TRUE(audio.IsOpen());
  // Closing while a tone is being rendered is safe.
  speaker.SyncTo(SteadyUs());
  speaker.Tone(440);
  speaker.Wait(30);
  speaker.Off();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  audio.Close();
  EXPECT_FALSE(audio.IsOpen());
  // It opens again after closing, and leaves SDL's audio as it found it.
  ASSERT_TRUE(audio.Open(speaker, SteadyUs));
  audio.Close();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(SdlAudio, ReportsFalseWhenNoDeviceOpens) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old != nullptr ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Speaker speaker;
  SdlAudio audio;
  EXPECT_FALSE(audio.Open(speaker, SteadyUs));
  EXPECT_FALSE(audio.IsOpen());
  if (old != nullptr)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tanglefin
