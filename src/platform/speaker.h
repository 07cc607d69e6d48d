// The PC speaker as a timeline of tone changes, and a band-limited square-wave renderer for it.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace tanglefin {

// One change of the speaker: at `timeUs` on the speaker's timeline the tone becomes `hz`
// (0 = off).
struct SpeakerEvent {
  int64_t timeUs = 0;
  int hz = 0;
  bool operator==(const SpeakerEvent&) const = default;
};

class Speaker {
 public:
  // A tone change that is not followed by a wait still lasts this long.
  static constexpr int64_t kToneChangeUs = 16;
  static constexpr size_t kMaxPending = 1 << 18;

  // Starts or changes the tone; returns the microseconds the game's clock should move on.
  int64_t Tone(int hz);
  int64_t Off();
  // A wait of n ms on the timeline.
  void Wait(int ms);

  int64_t TimelineUs() const { return cursorUs_; }
  // Puts the timeline's cursor at the platform's clock when the speaker has been idle, so that
  // sound starts now rather than in the past.
  void SyncTo(int64_t nowUs);

  // Every change so far, when logging is on (the headless backend keeps a log).
  void SetLogging(bool on) { logging_ = on; }
  const std::vector<SpeakerEvent>& Log() const { return log_; }

  // --- rendering (called from the audio thread) ---
  // Fills `out` with mono samples for the timeline from `startUs`, `count` samples at `rate` Hz.
  void Render(float* out, int count, int rate, int64_t startUs);
  // Drops events older than `beforeUs` that have already been rendered.
  void Forget(int64_t beforeUs);

 private:
  int64_t Change(int hz);

  std::mutex mutex_;
  std::deque<SpeakerEvent> pending_;  // for the renderer
  std::vector<SpeakerEvent> log_;
  bool logging_ = false;
  int64_t cursorUs_ = 0;
  bool waitedSinceChange_ = true;
  int currentHz_ = 0;
  // renderer state
  int renderHz_ = 0;
  double phase_ = 0.0;
  float smoothed_ = 0.0f;
};

}  // namespace tanglefin
