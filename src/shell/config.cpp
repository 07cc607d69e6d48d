// Loading, saving and editing the seven settings of "brack23.cfg".
#include "shell/config.h"

#include "shell/console.h"
#include "shell/game.h"

namespace tanglefin {

namespace {

constexpr const char* kConfigFile = "brack23.cfg";

std::string ModeName(uint8_t mode) {
  if (mode == 7) return "Black & White";
  if (mode == 15) return "B&W High Intensity";
  if (mode == 0) return "16 Colors";
  return "";
}

std::string SaverColourName(uint8_t colour) {
  switch (colour) {
    case 0:
      return "Black";
    case 1:
      return "Dark Blue";
    case 3:
      return "Dark Cyan";
    case 6:
      return "Brown";
    default:
      return "";
  }
}

}  // namespace

void LoadConfig(Game& game) {
  auto file = game.files().Open(kConfigFile, 64);
  if (!file) {
    CloseDataFile(game);
    return;
  }
  game.SharedInput.file = std::move(file);
  ByteStream& in = *game.SharedInput.file;
  Config& c = game.config;
  // A byte outside its setting's range is ignored and the setting keeps its value.
  uint8_t b = in.Next();
  if (b < 16) c.TextColourMode = b;
  b = in.Next();
  if (b < 2) c.SoundOn = b;
  b = in.Next();
  if (b < 2) c.ShowRodAfterCast = b;
  b = in.Next();
  if (b < 2) c.FishAlarmOn = b;
  c.SaverBackground = in.Next();
  c.SaverMinutes = in.Next();
  c.SaverFishCount = in.Next();
  CloseDataFile(game);
}

std::vector<uint8_t> ConfigBytes(const Config& c) {
  return {c.TextColourMode,  c.SoundOn,      c.ShowRodAfterCast, c.FishAlarmOn,
          c.SaverBackground, c.SaverMinutes, c.SaverFishCount};
}

void SaveConfig(Game& game) {
  // Errors are not reported; an atomic save keeps the old file whole if anything fails.
  game.files().WriteAtomic(kConfigFile, ConfigBytes(game.config));
}

void ShowConfigMenu(Game& game) {
  Config& c = game.config;
  uint8_t choice = 1;
  uint8_t entry = 1;
  while (choice >= 1 && choice <= 6) {
    ClrScr(game);
    const uint8_t fg = game.display.TextFg, bg = game.display.TextBg;
    auto line = [&](int col, int row, const std::string& text) {
      WriteTextAt(game, col, row, text, fg, bg);
    };
    line(20, 1, "Configuration Options:");
    line(1, 4, "Text will be: " + ModeName(c.TextColourMode));
    line(1, 5, std::string("Sound: ") + (c.SoundOn == 1 ? "On" : "Off"));
    line(1, 6, std::string("Show Rod After Cast: ") + (c.ShowRodAfterCast == 1 ? "Yes" : "No"));
    line(1, 7, std::string("Fish Alarm: ") + (c.FishAlarmOn == 1 ? "On" : "Off"));
    line(1, 8, "Screensaver Background Color: " + SaverColourName(c.SaverBackground));
    line(1, 9,
         "Screensaver Number Of Fish: " + (c.SaverFishCount == 0
                                               ? std::string("Number At Holes")
                                               : std::to_string(c.SaverFishCount)));
    line(1, 10, "Screensaver Length: " + std::to_string(c.SaverMinutes));
    line(1, 13, "* you can also change this elsewhere in the program");
    SetMenuLines(game, {"1. Screensaver Background Color", "2. Change Text Colors",
                        "3. Toggle Sound *", "4. Toggle Showing Rod After Cast *",
                        "5. Toggle Fish Alarm *", "6. N/A", "7. Screensaver Number Of Fish",
                        "8. Screensaver Length", "9. Settings OK, back to previous menu"});
    Menu(game, 9, 1, 13, 0, entry);
    choice = entry;
    switch (choice) {
      case 1: {
        SetMenuLines(game, {"Black", "Dark Blue", "Dark Cyan", "Brown"});
        static constexpr uint8_t kColours[] = {0, 1, 3, 6};
        uint8_t s = 1;
        for (uint8_t i = 0; i < 4; ++i)
          if (kColours[i] == c.SaverBackground) s = static_cast<uint8_t>(i + 1);
        Menu(game, 4, 40, 15, 0, s);
        if (s != 0) c.SaverBackground = kColours[s - 1];
        break;
      }
      case 2: {
        SetMenuLines(game, {"16 Colors", "Black & White", "B&W High Intensity"});
        static constexpr uint8_t kModes[] = {0, 7, 15};
        uint8_t s = 1;
        for (uint8_t i = 0; i < 3; ++i)
          if (kModes[i] == c.TextColourMode) s = static_cast<uint8_t>(i + 1);
        Menu(game, 3, 40, 13, 0, s);
        if (s != 0) c.TextColourMode = kModes[s - 1];
        break;
      }
      case 3:
        Toggle(c.SoundOn);
        break;
      case 4:
        Toggle(c.ShowRodAfterCast);
        break;
      case 5:
        Toggle(c.FishAlarmOn);
        break;
      case 7: {
        line(1, 22, "Enter number of fish ( 1-32 , >32 = number at each hole, <Enter> to cancel");
        line(1, 23, "Number of Fish: ");
        const uint8_t n = ReadSmallNumber(game);
        if (n > 32)
          c.SaverFishCount = 0;
        else if (n >= 1)
          c.SaverFishCount = n;
        break;
      }
      case 8: {
        line(1, 22, "Enter screensaver time for each fish set in minutes, <Enter> to cancel");
        line(1, 23, "Enter length (1-60): ");
        const uint8_t n = ReadSmallNumber(game);
        if (n >= 1 && n <= 60) c.SaverMinutes = n;
        break;
      }
      default:
        break;
    }
  }
  ClrScr(game);
  Write(game, "Save changes as default? (Y/N):");
  if (AskYesNo(game) == 1) SaveConfig(game);
}

}  // namespace tanglefin
