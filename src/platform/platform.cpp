// The parts of the platform that every backend shares: the speaker operations and key codes.
#include "platform/platform.h"

#include <cctype>

namespace tanglefin {

uint8_t keys::AltLetterCode(char letter) {
  // The PC keyboard's scan codes, row by row: QWERTYUIOP, ASDFGHJKL, ZXCVBNM.
  static const char* const kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static const uint8_t kFirst[] = {16, 30, 44};
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  for (int r = 0; r < 3; ++r)
    for (int i = 0; kRows[r][i] != 0; ++i)
      if (kRows[r][i] == c) return static_cast<uint8_t>(kFirst[r] + i);
  return 0;
}

void Platform::Sound(int hz) {
  BeforeSpeaker(hz > 0);
  speaker_.SyncTo(NowUs(), SpeakerSlackUs());
  AdvanceForSpeaker(speaker_.Tone(hz));
  SpeakerChanged(hz);
}

void Platform::NoSound() {
  BeforeSpeaker(false);
  speaker_.SyncTo(NowUs(), SpeakerSlackUs());
  AdvanceForSpeaker(speaker_.Off());
  SpeakerChanged(0);
}

}  // namespace tanglefin
