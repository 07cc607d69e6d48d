// The speaker's audio device: it opens on SDL's dummy driver, or says it could not.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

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

// The error buzz as a real backend plays it: 128 tones of 3 ms, each wait waking up to 1.5 ms
// late, then rendered by the audio device's stream in callbacks that come at uneven times.
// Returns the tone of every sample and the sample at which each tone starts.
struct Buzz {
  std::vector<int> hz;
  std::vector<int64_t> starts;
  int64_t firstToneUs = 0;
  int64_t baseUs = 0;
};

Buzz PlayJitteryBuzz(int64_t slackUs) {
  constexpr int kRate = 48000;
  constexpr int kTones = 128;
  std::mt19937 jitter(11);
  Speaker speaker;
  speaker.SetRendering(true);
  int64_t now = 5'000'000;
  Buzz buzz;
  buzz.firstToneUs = now;
  for (int k = 0; k < kTones; ++k) {
    speaker.SyncTo(now, slackUs);
    speaker.Tone(640 + k);
    speaker.Wait(3);
    now = speaker.TimelineUs() + static_cast<int64_t>(jitter() % 1500);
  }
  speaker.SyncTo(now, slackUs);
  speaker.Off();

  AudioClock clock;
  clock.Start(kRate, buzz.firstToneUs - 5000);
  buzz.baseUs = clock.BaseUs();
  std::vector<float> out(512);
  std::vector<int> hz(512);
  while (clock.NextUs() < now + 50'000) {
    // The callback comes when the stream is due, give or take a few milliseconds.
    const int64_t wall =
        clock.NextUs() + AudioClock::kLatencyUs + static_cast<int64_t>(jitter() % 6000) - 3000;
    clock.Align(wall, speaker.RenderedSilent());
    speaker.Render(out.data(), 512, kRate, clock.BaseUs(), clock.NextSample(), hz.data());
    clock.Advance(512);
    speaker.Forget(clock.NextUs());
    buzz.hz.insert(buzz.hz.end(), hz.begin(), hz.end());
  }
  for (int k = 0; k < kTones; ++k) {
    int64_t first = -1;
    for (size_t i = 0; i < buzz.hz.size(); ++i)
      if (buzz.hz[i] == 640 + k) {
        first = static_cast<int64_t>(i);
        break;
      }
    buzz.starts.push_back(first);
  }
  return buzz;
}

TEST(SpeakerTimeline, JitteryWakeUpsLeaveEveryToneItsExactLength) {
  const Buzz buzz = PlayJitteryBuzz(Speaker::kWakeSlackUs);
  ASSERT_EQ(buzz.starts.size(), 128u);
  for (int k = 0; k < 128; ++k) {
    // Tone k is due 3k ms after the first: on the first sample at or after that time.
    const int64_t dueUs = buzz.firstToneUs + 3000 * k - buzz.baseUs;
    const int64_t expected = (dueUs * 48000 + 999'999) / 1'000'000;
    EXPECT_EQ(buzz.starts[static_cast<size_t>(k)], expected) << "tone " << k;
  }
  // 3 ms is 144 samples, each tone exactly; the whole buzz 384 ms.
  for (int k = 0; k + 1 < 128; ++k)
    EXPECT_EQ(buzz.starts[static_cast<size_t>(k + 1)] - buzz.starts[static_cast<size_t>(k)], 144)
        << k;
  int64_t sounding = 0;
  for (int hz : buzz.hz) sounding += hz != 0;
  EXPECT_EQ(sounding, 128 * 144);
}

TEST(SpeakerTimeline, FollowingTheLateClockWouldStretchTheTones) {
  // The same buzz with a timeline that jumps to the clock after every late wake-up: longer.
  const Buzz buzz = PlayJitteryBuzz(0);
  int64_t sounding = 0;
  for (int hz : buzz.hz) sounding += hz != 0;
  EXPECT_GT(sounding, 128 * 144 + 48 * 20);
}

TEST(SpeakerTimeline, ToneIsSoftenedAndStartsAndStopsWithoutAClick) {
  // A square wave jumps by twice its level at every edge; softened, no step between two samples
  // comes near that, not at the edges of the wave nor where the tone starts or stops.
  Speaker speaker;
  speaker.SetRendering(true);
  speaker.SyncTo(10'000);
  speaker.Tone(880);
  speaker.Wait(100);
  speaker.Off();
  std::vector<float> out(48000 / 4);
  speaker.Render(out.data(), static_cast<int>(out.size()), 48000, 0, 0);
  float loudest = 0, largestStep = 0;
  for (size_t i = 1; i < out.size(); ++i) {
    loudest = std::max(loudest, std::fabs(out[i]));
    largestStep = std::max(largestStep, std::fabs(out[i] - out[i - 1]));
  }
  EXPECT_GT(loudest, 0.08f);                // it sounds
  EXPECT_LT(largestStep, loudest * 0.6f);   // and no edge is a cliff
  EXPECT_LT(std::fabs(out.back()), 1e-4f);  // and it has died away after the tone
  EXPECT_TRUE(speaker.RenderedSilent());
}

TEST(AudioClock, KeepsItsOwnTimeWhileSoundingAndFallsInPlaceWhenSilent) {
  AudioClock clock;
  clock.Start(48000, 1'000'000);
  EXPECT_EQ(clock.NextUs(), 1'000'000 - AudioClock::kLatencyUs);
  clock.Advance(480);  // 10 ms
  // A callback 8 ms late while a tone plays: the stream goes on sample by sample.
  clock.Align(1'018'000, false);
  EXPECT_EQ(clock.NextUs(), 1'010'000 - AudioClock::kLatencyUs);
  // Silent, the stream is put where it belongs.
  clock.Align(1'018'000, true);
  EXPECT_EQ(clock.NextUs(), 1'018'000 - AudioClock::kLatencyUs);
  // Far out (a stalled device), it is put back even while sounding.
  clock.Align(2'000'000, false);
  EXPECT_EQ(clock.NextUs(), 2'000'000 - AudioClock::kLatencyUs);
}

TEST(SdlAudio, OpensWithTheFirstToneAndClosesWhenLongSilent) {
  Speaker speaker;
  SdlAudio audio;
  int64_t fakeNow = 0;
  audio.Attach(speaker, [&] { return fakeNow; });
  EXPECT_FALSE(audio.IsOpen());
  EXPECT_EQ(audio.IdleDeadline(), SdlAudio::kNever);
  ASSERT_TRUE(audio.Wake()) << SDL_GetError();
  EXPECT_TRUE(audio.IsOpen());
  // Silent from the start: closed once the idle time has passed, not before.
  audio.CloseIfIdle();
  EXPECT_TRUE(audio.IsOpen());
  fakeNow = SdlAudio::kIdleCloseUs + 1;
  audio.CloseIfIdle();
  EXPECT_FALSE(audio.IsOpen());
  audio.Close();
}

}  // namespace
}  // namespace tanglefin
