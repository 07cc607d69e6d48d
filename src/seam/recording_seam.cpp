// The recording seam's transcript and the names of the sound effects.
#include "seam/recording_seam.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

namespace tanglefin {

const char* SoundName(SoundId id) {
  switch (id) {
    case SoundId::kFanfare:
      return "SoundFanfare";
    case SoundId::kTumble:
      return "SoundTumble";
    case SoundId::kBuzz:
      return "SoundBuzz";
    case SoundId::kRevUp:
      return "SoundRevUp";
    case SoundId::kMotorTick:
      return "SoundMotorTick";
    case SoundId::kReelClick:
      return "SoundReelClick";
    case SoundId::kRevDown:
      return "SoundRevDown";
    case SoundId::kNoise:
      return "SoundNoise";
    case SoundId::kSplash:
      return "SoundSplash";
    case SoundId::kError:
      return "SoundError";
    case SoundId::kAlarm:
      return "SoundAlarm";
    case SoundId::kMotorStall:
      return "SoundMotorStall";
  }
  return "Sound?";
}

void RecordingSeam::Message(uint8_t n, uint8_t row, uint8_t colour, const std::string& text) {
  std::string line = "msg " + std::to_string(n) + " row " + std::to_string(row) + " colour " +
                     std::to_string(colour);
  if (!text.empty()) line += " \"" + text + "\"";
  transcript.push_back(line);
}

void RecordingSeam::Text(int col, int row, const std::string& text, uint8_t fg, uint8_t bg) {
  if (!recordTexts) return;
  transcript.push_back("text " + std::to_string(col) + "," + std::to_string(row) + " " +
                       std::to_string(fg) + "/" + std::to_string(bg) + " \"" + text + "\"");
}

void RecordingSeam::Line(const std::string& text) { transcript.push_back("line " + text); }

void RecordingSeam::Sound(const SoundCall& sound) {
  // Appended piece by piece into the one string: GCC 12 at -O3 takes the chain of temporaries
  // that `" " + std::to_string(...) + ...` builds for overlapping copies (-Wrestrict).
  std::string line = "sound ";
  line += SoundName(sound.id);
  if (sound.a || sound.b || sound.c) {
    for (int value : {sound.a, sound.b, sound.c}) {
      line += ' ';
      line += std::to_string(value);
    }
  }
  transcript.push_back(std::move(line));
}

void RecordingSeam::Wait(int ms) {
  waitedMs += ms;
  transcript.push_back("wait " + std::to_string(ms));
}

void RecordingSeam::Ended() {
  if (!ended_) transcript.push_back("(script ended)");
  ended_ = true;
}

bool RecordingSeam::AskYesNo() {
  bool yes = false;
  if (answers.empty()) {
    Ended();
  } else {
    yes = answers.front();
    answers.pop_front();
  }
  transcript.push_back(yes ? "ask Y" : "ask N");
  return yes;
}

void RecordingSeam::WaitKey() {
  if (!keys.empty()) keys.pop_front();
  transcript.push_back("WaitKey");
}

Key RecordingSeam::ReadKey() {
  Key k = PlainKey(27);
  if (keys.empty()) {
    Ended();
  } else {
    k = keys.front();
    keys.pop_front();
  }
  transcript.push_back(std::string("key ") + (k.extended ? "0 " : "") + std::to_string(k.code));
  return k;
}

bool RecordingSeam::KeyWaiting() { return !keys.empty(); }

void RecordingSeam::FlushKeys() { keys.clear(); }

uint8_t RecordingSeam::ReadSmallNumber() {
  uint8_t n = 0;
  if (numbers.empty()) {
    Ended();
  } else {
    n = numbers.front();
    numbers.pop_front();
  }
  transcript.push_back("number " + std::to_string(n));
  return n;
}

std::string DrawingText(const DrawRequest& request) {
  return std::visit(
      [](const auto& group) {
        return std::visit(
            [](const auto& drawing) {
              std::string text = drawing.kName;
              drawing.Fields([&text](const char* name, auto value) {
                text += ' ';
                text.append(name);
                text += ' ';
                if constexpr (std::is_integral_v<decltype(value)>) {
                  text += std::to_string(value);
                } else {
                  char number[32];
                  std::snprintf(number, sizeof number, "%.17g", static_cast<double>(value));
                  text += number;
                }
              });
              return text;
            },
            group);
      },
      request);
}

void RecordingSeam::Draw(const DrawRequest& request) {
  if (!recordDraws) return;
  transcript.push_back("draw " + DrawingText(request));
}

std::string RecordingSeam::Transcript() const {
  std::string all;
  for (const auto& line : transcript) all += line + "\n";
  return all;
}

bool RecordingSeam::Has(const std::string& prefix) const {
  for (const auto& line : transcript)
    if (line.compare(0, prefix.size(), prefix) == 0) return true;
  return false;
}

}  // namespace tanglefin
