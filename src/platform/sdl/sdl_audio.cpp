// The speaker through SDL audio: a device opened while there is sound, on a stream that keeps time.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace tanglefin {

namespace {

constexpr int kRate = 48000;
constexpr int kBufferSamples = 512;

// Sends standard error to /dev/null while it lives (when asked and standard error is a terminal).
class QuietStderr {
 public:
  explicit QuietStderr(bool quiet) {
    if (!quiet || !::isatty(STDERR_FILENO)) return;
    saved_ = ::dup(STDERR_FILENO);
    const int devNull = saved_ >= 0 ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    if (devNull >= 0) {
      ::dup2(devNull, STDERR_FILENO);
      ::close(devNull);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

// --- the stream's clock ---

void AudioClock::Start(int rate, int64_t nowUs) {
  rate_ = rate > 0 ? rate : kRate;
  nextSample_ = 0;
  baseUs_ = nowUs - kLatencyUs;
}

void AudioClock::Align(int64_t nowUs, bool silent) {
  const int64_t wanted = nowUs - kLatencyUs;
  const int64_t error = wanted - NextUs();
  const int64_t distance = error < 0 ? -error : error;
  if (distance > kResyncUs || (silent && distance > kSilentSlackUs))
    baseUs_ = wanted - nextSample_ * 1'000'000 / rate_;
}

// --- the device ---

void SdlAudio::Attach(Speaker& speaker, std::function<int64_t()> nowUs, bool quiet) {
  Close();
  speaker_ = &speaker;
  nowUs_ = std::move(nowUs);
  quiet_ = quiet;
  failedAtUs_ = -1;
}

bool SdlAudio::Open(Speaker& speaker, std::function<int64_t()> nowUs) {
  Attach(speaker, std::move(nowUs));
  return Wake();
}

bool SdlAudio::Wake() {
  if (device_ != 0) return true;
  if (speaker_ == nullptr) return false;
  const int64_t now = nowUs_();
  if (failedAtUs_ >= 0 && now - failedAtUs_ < kRetryUs) return false;
  if (OpenDevice()) return true;
  failedAtUs_ = now;
  return false;
}

bool SdlAudio::OpenDevice() {
  QuietStderr quiet(quiet_);
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    // Started on its own (by the terminal), SDL must leave Ctrl+C and SIGTERM to the program:
    // its own handlers would turn them into quit events that nobody reads.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
      SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    startedSdl_ = true;
  }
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
  if (device_ == 0) return false;
  rate_ = have.freq > 0 ? have.freq : kRate;
  const int64_t now = nowUs_();
  clock_.Start(rate_, now);
  lastSoundUs_.store(now);
  speaker_->SetRendering(true);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::CloseIfIdle() {
  if (device_ == 0) return;
  if (nowUs_() - lastSoundUs_.load() < kIdleCloseUs || !speaker_->RenderedSilent()) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  speaker_->SetRendering(false);
}

int64_t SdlAudio::IdleDeadline() const {
  if (device_ == 0) return kNever;
  return lastSoundUs_.load() + kIdleCloseUs;
}

void SdlAudio::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (speaker_ != nullptr) speaker_->SetRendering(false);
  }
  if (startedSdl_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSdl_ = false;
  }
}

void SdlAudio::Callback(void* self, uint8_t* stream, int len) {
  auto* audio = static_cast<SdlAudio*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const int count = len / static_cast<int>(sizeof(float));
  const int64_t now = audio->nowUs_();
  audio->clock_.Align(now, audio->speaker_->RenderedSilent());
  audio->speaker_->Render(out, count, audio->rate_, audio->clock_.BaseUs(),
                          audio->clock_.NextSample());
  audio->clock_.Advance(count);
  audio->speaker_->Forget(audio->clock_.NextUs());
  if (!audio->speaker_->RenderedSilent()) audio->lastSoundUs_.store(now);
}

}  // namespace tanglefin
