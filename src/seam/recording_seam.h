// Seams with no screen: one that records a transcript for tests, one that plays by a policy.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "seam/seam.h"

namespace tanglefin {

// Records every call as a line of a transcript ("msg 21 row 22 colour 14", "sound SoundError",
// "wait 500", "ask Y", "key 32", "draw MapAt x 3 y 0", "line You set a ..."). Keys, answers and
// typed numbers come from scripts; a script used up answers N, Esc and 0 and records "(script
// ended)" once.
class RecordingSeam : public Seam {
 public:
  std::vector<std::string> transcript;
  std::deque<Key> keys;
  std::deque<bool> answers;
  std::deque<uint8_t> numbers;
  bool recordDraws = true;
  bool recordTexts = true;
  long waitedMs = 0;

  void Message(uint8_t n, uint8_t row, uint8_t colour, const std::string& text = {}) override;
  void Text(int col, int row, const std::string& text, uint8_t fg, uint8_t bg) override;
  void Line(const std::string& text) override;
  void Sound(const SoundCall& sound) override;
  void Wait(int ms) override;
  bool AskYesNo() override;
  void WaitKey() override;
  Key ReadKey() override;
  bool KeyWaiting() override;
  void FlushKeys() override;
  uint8_t ReadSmallNumber() override;
  void Draw(const DrawRequest& request) override;
  void Tone(int hz) override { transcript.push_back("tone " + std::to_string(hz)); }
  void NoSound() override { transcript.push_back("sound off"); }
  // Typed lines come from `lines` while it lasts, then from the typed numbers.
  std::deque<std::string> lines;
  std::string ReadTypedLine() override {
    if (lines.empty()) return Seam::ReadTypedLine();
    std::string line = lines.front();
    lines.pop_front();
    transcript.push_back("line \"" + line + "\"");
    return line;
  }
  void EraseTypedLine(const std::string& line) override {
    transcript.push_back("erase typed \"" + line + "\"");
  }
  using Seam::Draw;

  // The transcript as one text, a line each.
  std::string Transcript() const;
  // Whether a line of the transcript starts with `prefix`.
  bool Has(const std::string& prefix) const;

 private:
  bool ended_ = false;
  void Ended();
};

// Plays with no presentation: answers, keys and typed numbers come from a policy; messages,
// texts, sounds and drawings go nowhere, and waits take no time.
class AutoSeam : public Seam {
 public:
  AutoSeam() { draws_ = false; }

  std::function<bool()> answer = [] { return false; };
  std::function<Key()> key = [] { return PlainKey(27); };
  std::function<bool()> keyWaiting = [] { return false; };
  std::function<uint8_t()> number = [] { return uint8_t{0}; };
  // Called for every message shown, so a policy can react to what happened.
  std::function<void(uint8_t)> onMessage;

  void Message(uint8_t n, uint8_t, uint8_t colour, const std::string& = {}) override {
    if (onMessage && colour != 0) onMessage(n);
  }
  void Text(int, int, const std::string&, uint8_t, uint8_t) override {}
  void Line(const std::string&) override {}
  void Sound(const SoundCall&) override {}
  void Wait(int) override {}
  bool AskYesNo() override { return answer(); }
  void WaitKey() override {}
  Key ReadKey() override { return key(); }
  bool KeyWaiting() override { return keyWaiting(); }
  void FlushKeys() override {}
  uint8_t ReadSmallNumber() override { return number(); }
  // Draws nothing, and says so (Draws()): kept so by being final.
  void Draw(const DrawRequest&) final {}
  using Seam::Draw;
};

}  // namespace tanglefin
