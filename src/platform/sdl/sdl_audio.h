// Plays the speaker's timeline through an SDL audio device; shared by the window and terminal.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/speaker.h"

namespace tanglefin {

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default audio device and renders `speaker` from then on; `nowUs` is the platform's
  // monotonic clock (the timeline's time base). False, and the game stays silent, when no device
  // opens.
  bool Open(Speaker& speaker, std::function<int64_t()> nowUs);
  void Close();
  bool IsOpen() const { return device_ != 0; }

 private:
  static void Callback(void* self, uint8_t* stream, int len);

  Speaker* speaker_ = nullptr;
  std::function<int64_t()> nowUs_;
  uint32_t device_ = 0;
  int rate_ = 0;
  int64_t renderUs_ = 0;         // the timeline time of the next sample
  int64_t renderRemainder_ = 0;  // microseconds * rate not yet added to renderUs_
  bool startedSdl_ = false;
};

}  // namespace tanglefin
