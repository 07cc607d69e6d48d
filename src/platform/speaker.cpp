// The speaker's timeline of tone changes and its band-limited square-wave rendering.
#include "platform/speaker.h"

#include <cmath>

namespace tanglefin {

namespace {

constexpr float kVolume = 0.12f;  // a speaker is loud; keep it moderate

// Polynomial band-limited step, to take the aliasing out of the square wave's edges.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

int64_t Speaker::Change(int hz) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A change right after another one, with no wait between, still takes a short time.
  int64_t advance = waitedSinceChange_ ? 0 : kToneChangeUs;
  cursorUs_ += advance;
  waitedSinceChange_ = false;
  currentHz_ = hz;
  SpeakerEvent e{cursorUs_, hz};
  // Without an audio device nothing renders the queue; keep it bounded.
  if (pending_.size() >= kMaxPending) pending_.pop_front();
  pending_.push_back(e);
  if (logging_) log_.push_back(e);
  return advance;
}

int64_t Speaker::Tone(int hz) { return Change(hz < 0 ? 0 : hz); }

int64_t Speaker::Off() { return Change(0); }

void Speaker::Wait(int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (ms > 0) cursorUs_ += static_cast<int64_t>(ms) * 1000;
  waitedSinceChange_ = true;
}

void Speaker::SyncTo(int64_t nowUs) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (cursorUs_ < nowUs) {
    cursorUs_ = nowUs;
    waitedSinceChange_ = true;
  }
}

void Speaker::Render(float* out, int count, int rate, int64_t startUs) {
  std::lock_guard<std::mutex> lock(mutex_);
  const double usPerSample = 1e6 / rate;
  for (int i = 0; i < count; ++i) {
    const int64_t t = startUs + static_cast<int64_t>(i * usPerSample);
    while (!pending_.empty() && pending_.front().timeUs <= t) {
      renderHz_ = pending_.front().hz;
      pending_.pop_front();
    }
    float target = 0.0f;
    double value = 0.0;
    if (renderHz_ > 0 && renderHz_ * 2 < rate) {
      const double dt = static_cast<double>(renderHz_) / rate;
      phase_ += dt;
      if (phase_ >= 1.0) phase_ -= std::floor(phase_);
      value = phase_ < 0.5 ? 1.0 : -1.0;
      value += PolyBlep(phase_, dt);
      double shifted = phase_ + 0.5;
      if (shifted >= 1.0) shifted -= 1.0;
      value -= PolyBlep(shifted, dt);
      target = kVolume;
    }
    // The level follows the tone's presence smoothly, so starting and stopping do not click.
    smoothed_ += (target - smoothed_) * 0.02f;
    out[i] = static_cast<float>(value) * smoothed_;
  }
}

void Speaker::Forget(int64_t beforeUs) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Changes the renderer has moved past take effect and are dropped.
  while (!pending_.empty() && pending_.front().timeUs < beforeUs) {
    renderHz_ = pending_.front().hz;
    pending_.pop_front();
  }
}

}  // namespace tanglefin
