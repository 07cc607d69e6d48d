// The game's twelve sound effects, built from the speaker's tone, wait and off.
#pragma once

#include <cstdint>

namespace tanglefin {

struct Game;

void SoundFanfare(Game& game);
void SoundTumble(Game& game, int steps);
void SoundBuzz(Game& game, int base, int spread, int count);
void SoundRevUp(Game& game, int steps);
void SoundMotorTick(Game& game, int hz);
void SoundReelClick(Game& game, int hz);
void SoundRevDown(Game& game, int steps);
void SoundNoise(Game& game, uint32_t samples, int spread);
void SoundSplash(Game& game, int size);
void SoundError(Game& game);
void SoundAlarm(Game& game);
void SoundMotorStall(Game& game);

// The tone of a motor of type 1..3: 250, 550 or 850 Hz.
int MotorHz(int motorType);

}  // namespace tanglefin
