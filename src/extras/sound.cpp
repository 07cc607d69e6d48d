// The sound effects. With sound off each returns at once, silent and taking no time.
#include "extras/sound.h"

#include "shell/game.h"

namespace tanglefin {

namespace {

// Exactly 1 counts as on; every other value of the setting keeps the effects silent.
bool On(const Game& game) { return game.config.SoundOn == 1; }

void Tone(Game& game, int hz) { game.platform.Sound(hz); }
void Off(Game& game) { game.platform.NoSound(); }
void Wait(Game& game, int ms) { game.platform.Delay(ms); }

}  // namespace

// The 900 Hz tone follows the 47 Hz one with no wait between them, so each round is 47 ms of tone
// and 47 ms of silence. Twenty rounds block the caller for about 1.9 seconds.
void SoundFanfare(Game& game) {
  if (!On(game)) return;
  for (int i = 0; i < 20; ++i) {
    Tone(game, 47);
    Tone(game, 900);
    Wait(game, 47);
    Off(game);
    Wait(game, 47);
  }
}

void SoundTumble(Game& game, int steps) {
  if (!On(game)) return;
  for (int n = steps; n >= 1; --n) {
    Tone(game, 3 * n + static_cast<int>(game.Random(16)) + 40);
    Wait(game, 15);
  }
  Off(game);
}

// The spread is held at 0 or more before the cast to unsigned, where a negative value would turn
// into a huge range. A call blocks for 3 ms a tone, so a count of 800 takes 2.4 seconds.
void SoundBuzz(Game& game, int base, int spread, int count) {
  if (!On(game)) return;
  for (int i = 0; i < count; ++i) {
    Tone(game,
         base + static_cast<int>(game.Random(static_cast<uint32_t>(spread < 0 ? 0 : spread))));
    Wait(game, 3);
  }
  Off(game);
}

void SoundRevUp(Game& game, int steps) {
  if (!On(game)) return;
  for (int i = 1; i <= steps; ++i) {
    Tone(game, i + 50);
    Wait(game, 25);
    Tone(game, 2 * (i + 50));
    Wait(game, 5);
  }
  Off(game);
}

void SoundMotorTick(Game& game, int hz) {
  if (!On(game)) return;
  Tone(game, hz);
  Wait(game, 25);
  Tone(game, 2 * hz);
  Wait(game, 5);
  Off(game);
}

void SoundReelClick(Game& game, int hz) {
  if (!On(game)) return;
  Tone(game, hz);
  Wait(game, 3);
  Tone(game, 2 * hz);
  Wait(game, 1);
  Off(game);
}

void SoundRevDown(Game& game, int steps) {
  if (!On(game)) return;
  for (int n = steps; n >= 1; --n) {
    Tone(game, n + 50);
    Wait(game, 25);
    Tone(game, 2 * (n + 50));
    Wait(game, 5);
  }
  Off(game);
}

void SoundNoise(Game& game, uint32_t samples, int spread) {
  if (!On(game)) return;
  for (uint32_t i = 0; i < samples; ++i)
    Tone(game, 40 + static_cast<int>(game.Random(static_cast<uint32_t>(spread < 0 ? 0 : spread))));
  Off(game);
}

// Twenty bursts of noise whose spread narrows as the splash dies away. With size 10 each burst has
// 160 samples and the spread falls from 4900 to 245; at size 255 the spread is 0 throughout.
void SoundSplash(Game& game, int size) {
  if (!On(game)) return;
  for (int n = 20; n >= 1; --n)
    SoundNoise(game, 16u * static_cast<uint32_t>(size), n * (255 - size));
}

void SoundError(Game& game) { SoundBuzz(game, 640, 64, 128); }

void SoundAlarm(Game& game) { SoundBuzz(game, 800, 20, 800); }

void SoundMotorStall(Game& game) {
  // The loop runs even with sound off; only its pauses and sounds are skipped then.
  const int k = 3 + static_cast<int>(game.Random(5));
  // Both sweeps of a round share one length, so the pitch comes back to where it began. At 100
  // steps a round sounds for 6 seconds, 30 ms a step each way, before its random pause.
  for (int i = 0; i < k; ++i) {
    const int s = 20 + static_cast<int>(game.Random(150));
    SoundRevUp(game, s);
    SoundRevDown(game, s);
    if (On(game)) Wait(game, static_cast<int>(game.Random(5000)));
  }
}

int MotorHz(int motorType) { return (motorType - 1) * 300 + 250; }

}  // namespace tanglefin
