// The seam on the real screen: the console, the message rows, the speaker and the views.
#pragma once

#include <functional>

#include "seam/seam.h"

namespace tanglefin {

struct Game;

class ScreenSeam : public Seam {
 public:
  explicit ScreenSeam(Game& game) : game_(game) {}

  // The driver that owns the screen says how its drawings are drawn; without one, a request to
  // draw does nothing.
  std::function<void(const DrawRequest&)> drawer;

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
  void Tone(int hz) override;
  void NoSound() override;
  std::string ReadTypedLine() override;
  void EraseTypedLine(const std::string& line) override;
  using Seam::Draw;

 private:
  Game& game_;
  int typedCol_ = 1, typedRow_ = 1;  // where the last typed line was echoed
};

}  // namespace tanglefin
