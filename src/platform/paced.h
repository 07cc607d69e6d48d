// Recording and replaying in the window or the terminal: the game on a paced game clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "platform/recording.h"

namespace tanglefin {

// The game runs on a clock of its own, as headless, while a real backend (the host) shows its
// screen, plays its sound and paces that clock by real time. The clock moves only when the game
// waits or reads a key, so what the game does depends only on its keys and the moments it saw
// them, which a Recorder writes down: the recording then replays the same on any backend.
//
// Live, the keys come from the host's keyboard. Replaying, they come from a recording, played at
// its own pace or `speed` times faster; any key typed on the host then hands the game to the
// player from that moment on (the rest of the recording is dropped), as does the end of the
// recording.
class PacedPlatform : public HeadlessPlatform {
 public:
  PacedPlatform(const std::string& gameDir, std::unique_ptr<Platform> host);
  // The host keeps showing the game's last screen as it closes.
  ~PacedPlatform() override { Sync(); }

  static constexpr int kMaxSpeed = 100000;
  // Replays the recording at `path` (`speed` 1 to kMaxSpeed); false with the reason when it
  // cannot be read.
  bool Replay(const std::string& path, int speed, std::string& error);
  // Writes a recording of the run to `path`.
  bool Record(const std::string& path, std::string& error);
  bool Live() const { return live_; }

  bool KeyPressed() override;
  uint8_t ReadKey() override;
  bool WaitKeyUntil(int64_t deadlineUs) override;
  void Delay(int ms) override;
  void Present() override;

 protected:
  void SpeakerChanged(int hz) override;
  // The host shows the hint.
  void HintChanged() override { host_->SetHint(Hint()); }

 private:
  // The host shows the game's screen.
  void Sync();
  // Real time catches up with the game clock; a key typed on the host meanwhile is the player's.
  void CatchUp();
  void TakeOver();
  // The host's waiting keys into the type-ahead, typed at game time `atUs`.
  void TakeHostKeys(int64_t atUs);
  bool LiveWait(int64_t deadlineUs);
  int64_t GameToReal(int64_t gameUs) const;
  int64_t RealToGame(int64_t realUs) const;

  std::unique_ptr<Platform> host_;
  Recorder recorder_;
  bool live_ = true;
  int speed_ = 1;
  int64_t originGameUs_ = 0;
  int64_t originRealUs_ = 0;
  uint64_t syncedVersion_ = 0;
  int syncedCursor_ = -1;
};

}  // namespace tanglefin
