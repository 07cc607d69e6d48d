// The speaker through SDL audio: the callback renders the timeline a little behind the clock.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

namespace tanglefin {

namespace {

constexpr int kRate = 48000;
constexpr int kBufferSamples = 512;
// The renderer runs this far behind the clock, so that a tone the game starts between two
// callbacks is still ahead of the renderer when it is drawn.
constexpr int64_t kLatencyUs = 35'000;
// Beyond this the renderer jumps back into place (a stalled device, a suspended machine).
constexpr int64_t kResyncUs = 200'000;
// Within this the callback's own jitter is left alone; beyond it the renderer is nudged a
// little each callback, so the audio clock's drift against the system clock is taken up
// without a jump.
constexpr int64_t kDriftUs = 20'000;
constexpr int64_t kNudgeUs = 250;

}  // namespace

bool SdlAudio::Open(Speaker& speaker, std::function<int64_t()> nowUs) {
  Close();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    // Started on its own (by the terminal), SDL must leave Ctrl+C and SIGTERM to the program:
    // its own handlers would turn them into quit events that nobody reads.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
      SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    startedSdl_ = true;
  }
  speaker_ = &speaker;
  nowUs_ = std::move(nowUs);

  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts from float mono to whatever the device takes; only the rate is the device's.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Close();
    return false;
  }
  rate_ = have.freq > 0 ? have.freq : kRate;
  renderUs_ = nowUs_() - kLatencyUs;
  renderRemainder_ = 0;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (startedSdl_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSdl_ = false;
  }
  speaker_ = nullptr;
}

void SdlAudio::Callback(void* self, uint8_t* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const int count = len / static_cast<int>(sizeof(float));

  const int64_t wanted = audio->nowUs_() - kLatencyUs;
  const int64_t error = wanted - audio->renderUs_;
  if (error > kResyncUs || error < -kResyncUs) {
    audio->renderUs_ = wanted;
    audio->renderRemainder_ = 0;
  } else if (error > kDriftUs) {
    audio->renderUs_ += kNudgeUs;
  } else if (error < -kDriftUs) {
    audio->renderUs_ -= kNudgeUs;
  }

  audio->speaker_->Render(out, count, audio->rate_, audio->renderUs_);
  const int64_t elapsed = static_cast<int64_t>(count) * 1'000'000 + audio->renderRemainder_;
  audio->renderUs_ += elapsed / audio->rate_;
  audio->renderRemainder_ = elapsed % audio->rate_;
  audio->speaker_->Forget(audio->renderUs_);
}

}  // namespace tanglefin
