// Plays the speaker's timeline through an SDL audio device; shared by the window and terminal.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/speaker.h"

namespace tanglefin {

// Where the audio device's stream stands against the speaker's timeline. The stream keeps its
// own time, one sample after the other, so that every tone lasts exactly its length however
// late the device's thread wakes; it is put back in place only while it is silent, or when it
// is far out (a stalled device, a suspended machine).
class AudioClock {
 public:
  // The stream runs this far behind the platform's clock, so that a tone the game starts between
  // two callbacks is still ahead of the stream when it is drawn.
  static constexpr int64_t kLatencyUs = 35'000;
  // Beyond this the stream jumps back into place even while it sounds.
  static constexpr int64_t kResyncUs = 200'000;
  // While silent, the stream is put back in place when it is further out than this.
  static constexpr int64_t kSilentSlackUs = 2'000;

  void Start(int rate, int64_t nowUs);
  // Called at the start of a callback: the timeline time of sample 0 of the stream and the
  // number of the callback's first sample.
  void Align(int64_t nowUs, bool silent);
  int64_t BaseUs() const { return baseUs_; }
  int64_t NextSample() const { return nextSample_; }
  void Advance(int samples) { nextSample_ += samples; }
  // The timeline time of the next sample.
  int64_t NextUs() const { return baseUs_ + nextSample_ * 1'000'000 / rate_; }

 private:
  int rate_ = 48000;
  int64_t baseUs_ = 0;
  int64_t nextSample_ = 0;
};

class SdlAudio {
 public:
  // A device that has been silent this long is closed; its thread would otherwise wake the
  // machine about a hundred times a second for nothing.
  static constexpr int64_t kIdleCloseUs = 1'500'000;
  // After a device fails to open, sound is not tried again for this long.
  static constexpr int64_t kRetryUs = 10'000'000;
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  SdlAudio() = default;
  ~SdlAudio() { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Plays `speaker` from now on, on the platform's monotonic clock `nowUs`. The device itself is
  // opened by Wake when a tone starts. `quiet`: the sound libraries' complaints about a missing
  // device do not reach standard error (the terminal's screen).
  void Attach(Speaker& speaker, std::function<int64_t()> nowUs, bool quiet = false);
  // Before a tone starts: opens the device if it is closed. False when there is no sound.
  bool Wake();
  // Closes the device once it has been silent long enough; called by the backend's waits.
  void CloseIfIdle();
  // When CloseIfIdle next has something to do (kNever when the device is closed).
  int64_t IdleDeadline() const;

  // Attaches and opens at once (false, and the game stays silent, when no device opens).
  bool Open(Speaker& speaker, std::function<int64_t()> nowUs);
  void Close();
  bool IsOpen() const { return device_ != 0; }

 private:
  static void Callback(void* self, uint8_t* stream, int len);
  bool OpenDevice();

  Speaker* speaker_ = nullptr;
  std::function<int64_t()> nowUs_;
  bool quiet_ = false;
  uint32_t device_ = 0;
  int rate_ = 0;
  AudioClock clock_;
  std::atomic<int64_t> lastSoundUs_{0};  // when the stream last had something to play
  int64_t failedAtUs_ = -1;
  bool startedSdl_ = false;
};

}  // namespace tanglefin
