// The seam on the real screen: each call becomes the console routine, sound effect or view.
#include "seam/screen_seam.h"

#include <algorithm>

#include "extras/sound.h"
#include "shell/console.h"
#include "shell/game.h"
#include "shell/messages.h"

namespace tanglefin {

void ScreenSeam::Message(uint8_t n, uint8_t row, uint8_t colour, const std::string& text) {
  if (!text.empty()) game_.console.LineBuffer = text;
  ShowMessage(game_, n, row, colour);
}

void ScreenSeam::Text(int col, int row, const std::string& text, uint8_t fg, uint8_t bg) {
  WriteTextAt(game_, col, row, text, fg, bg);
}

void ScreenSeam::Line(const std::string& text) { WriteLn(game_, text); }

void ScreenSeam::Sound(const SoundCall& s) {
  switch (s.id) {
    case SoundId::kFanfare:
      SoundFanfare(game_);
      break;
    case SoundId::kTumble:
      SoundTumble(game_, s.a);
      break;
    case SoundId::kBuzz:
      SoundBuzz(game_, s.a, s.b, s.c);
      break;
    case SoundId::kRevUp:
      SoundRevUp(game_, s.a);
      break;
    case SoundId::kMotorTick:
      SoundMotorTick(game_, s.a);
      break;
    case SoundId::kReelClick:
      SoundReelClick(game_, s.a);
      break;
    case SoundId::kRevDown:
      SoundRevDown(game_, s.a);
      break;
    case SoundId::kNoise:
      SoundNoise(game_, static_cast<uint32_t>(s.a), s.b);
      break;
    case SoundId::kSplash:
      SoundSplash(game_, s.a);
      break;
    case SoundId::kError:
      SoundError(game_);
      break;
    case SoundId::kAlarm:
      SoundAlarm(game_);
      break;
    case SoundId::kMotorStall:
      SoundMotorStall(game_);
      break;
  }
}

void ScreenSeam::Wait(int ms) { game_.platform.Delay(ms); }

void ScreenSeam::Tone(int hz) {
  if (game_.config.SoundOn == 1) game_.platform.Sound(hz);
}

void ScreenSeam::NoSound() { game_.platform.NoSound(); }

bool ScreenSeam::AskYesNo() { return tanglefin::AskYesNo(game_) == 1; }

void ScreenSeam::WaitKey() { tanglefin::WaitKey(game_); }

Key ScreenSeam::ReadKey() {
  uint8_t c = ReadKeyByte(game_);
  if (c != 0) return PlainKey(c);
  return ExtendedKey(ReadKeyByte(game_));
}

bool ScreenSeam::KeyWaiting() { return tanglefin::KeyWaiting(game_); }

void ScreenSeam::FlushKeys() { tanglefin::FlushKeys(game_); }

uint8_t ScreenSeam::ReadSmallNumber() { return tanglefin::ReadSmallNumber(game_); }

std::string ScreenSeam::ReadTypedLine() {
  // The line is echoed where the cursor stands.
  typedCol_ = game_.screen().CursorCol();
  typedRow_ = game_.screen().CursorRow();
  return tanglefin::ReadLine(game_);
}

void ScreenSeam::EraseTypedLine(const std::string& line) {
  // Written again in black, as the game takes its texts away; a line that ran on past the last
  // column is taken away on the rows it ran on to.
  const int columns = game_.screen().Columns();
  int col = std::clamp(typedCol_, 1, columns), row = typedRow_;
  for (size_t at = 0; at < line.size(); ++row, col = 1) {
    const size_t n = std::min(line.size() - at, static_cast<size_t>(columns - col + 1));
    WriteTextAt(game_, col, row, line.substr(at, n), 0, 0);
    at += n;
  }
}

void ScreenSeam::Draw(const DrawRequest& request) {
  if (drawer) drawer(request);
}

}  // namespace tanglefin
