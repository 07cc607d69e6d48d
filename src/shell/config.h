// The seven settings kept in "brack23.cfg", and the configuration menu.
#pragma once

#include <cstdint>
#include <vector>

namespace tanglefin {

struct Game;

// Flips an on/off setting: 1 becomes 0, anything else 1.
inline void Toggle(uint8_t& flag) { flag = flag == 1 ? 0 : 1; }

struct Config {
  uint8_t TextColourMode = 0;  // 0 "16 Colors", 7 "Black & White", 15 "B&W High Intensity"
  uint8_t SoundOn = 1;
  uint8_t ShowRodAfterCast = 1;
  uint8_t FishAlarmOn = 1;
  uint8_t SaverBackground = 0;  // 0 black, 1 dark blue, 3 dark cyan, 6 brown
  uint8_t SaverMinutes = 1;     // minutes each set of fish is shown
  uint8_t SaverFishCount = 20;  // 1..32, or 0 for the number at each hole
};

// Reads "brack23.cfg" over the current settings (a missing file keeps them).
void LoadConfig(Game& game);
// Writes "brack23.cfg"; a file that cannot be written changes nothing and says nothing.
void SaveConfig(Game& game);
// The file's seven bytes for a set of settings.
std::vector<uint8_t> ConfigBytes(const Config& config);
void ShowConfigMenu(Game& game);

}  // namespace tanglefin
