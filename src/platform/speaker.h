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
  // On a backend that sleeps on the machine's clock, a wake-up this much late still leaves the
  // timeline in step (see SyncTo).
  static constexpr int64_t kWakeSlackUs = 20'000;
  // There, a burst of tone changes without waits may run this far ahead of the clock; then the
  // game is held back until the timeline leads by kHeldLeadUs only.
  static constexpr int64_t kMaxLeadUs = 4000;
  static constexpr int64_t kHeldLeadUs = 1000;

  // Starts or changes the tone; returns the microseconds the game's clock should move on.
  int64_t Tone(int hz);
  int64_t Off();
  // A wait of n ms on the timeline.
  void Wait(int ms);

  int64_t TimelineUs() const { return cursorUs_; }
  // Puts the timeline's cursor at the platform's clock when it has fallen more than `slackUs`
  // behind it (the speaker has been idle), so that sound starts now rather than in the past.
  // Within the slack the timeline keeps its own time: a wait that the machine wakes from a
  // little late does not make the next tone start late, so every wait lasts its exact length.
  void SyncTo(int64_t nowUs, int64_t slackUs = 0);

  // Whether an audio device renders the timeline: without one no change is queued for it.
  void SetRendering(bool on);

  // Every change so far, when logging is on (the headless backend keeps a log).
  void SetLogging(bool on) { logging_ = on; }
  const std::vector<SpeakerEvent>& Log() const { return log_; }

  // --- rendering (called from the audio thread) ---
  // Fills `out` with `count` mono samples at `rate` Hz: sample n of the stream (counted from
  // `firstSample`) plays the timeline at `baseUs` + n * 1000000 / `rate`, so a tone changes on
  // exactly the first sample at or after its time. `hzOut`, when given, receives the tone of
  // every sample (0: silent).
  void Render(float* out, int count, int rate, int64_t baseUs, int64_t firstSample,
              int* hzOut = nullptr);
  // Drops events older than `beforeUs` that have already been rendered.
  void Forget(int64_t beforeUs);
  // True when no change waits to be rendered, the tone is off and its sound has died away.
  bool RenderedSilent();
  // The time of the first change waiting to be rendered, if any.
  bool FirstPending(int64_t& timeUs);

 private:
  int64_t Change(int hz);

  std::mutex mutex_;
  std::deque<SpeakerEvent> pending_;  // for the renderer
  std::vector<SpeakerEvent> log_;
  bool logging_ = false;
  bool rendering_ = false;
  bool synced_ = false;
  int64_t cursorUs_ = 0;
  bool waitedSinceChange_ = true;
  int currentHz_ = 0;
  // renderer state
  int renderHz_ = 0;
  double phase_ = 0.0;
  float smoothed_ = 0.0f;
  float low1_ = 0.0f;  // the two stages of the gentle low-pass
  float low2_ = 0.0f;
};

}  // namespace tanglefin
