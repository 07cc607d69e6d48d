// The speaker's timeline of tone changes and its band-limited square-wave rendering.
#include "platform/speaker.h"

#include <cmath>

namespace tanglefin {

namespace {

constexpr float kVolume = 0.12f;  // a speaker is loud; keep it moderate
// The speaker's cone and the PC's case took the edge off the square wave; two gentle one-pole
// stages at this frequency do the same, so the tone is softer and still clear.
constexpr double kLowPassHz = 6000.0;
// Below this the sound has died away.
constexpr float kSilentLevel = 1e-4f;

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
  if (rendering_) {
    // A stalled device must not let the queue grow without bound.
    if (pending_.size() >= kMaxPending) pending_.pop_front();
    pending_.push_back(e);
  }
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

void Speaker::SyncTo(int64_t nowUs, int64_t slackUs) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The first sound of all starts now, wherever the clock began.
  if (!synced_) slackUs = 0;
  synced_ = true;
  if (cursorUs_ < nowUs - slackUs) {
    cursorUs_ = nowUs;
    waitedSinceChange_ = true;
  }
}

void Speaker::Render(float* out, int count, int rate, int64_t baseUs, int64_t firstSample,
                     int* hzOut) {
  std::lock_guard<std::mutex> lock(mutex_);
  const float lowPass =
      static_cast<float>(1.0 - std::exp(-2.0 * 3.14159265358979 * kLowPassHz / rate));
  for (int i = 0; i < count; ++i) {
    const int64_t t = baseUs + (firstSample + i) * 1'000'000 / rate;
    while (!pending_.empty() && pending_.front().timeUs <= t) {
      renderHz_ = pending_.front().hz;
      pending_.pop_front();
    }
    if (hzOut != nullptr) hzOut[i] = renderHz_;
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
    low1_ += (static_cast<float>(value) * smoothed_ - low1_) * lowPass;
    low2_ += (low1_ - low2_) * lowPass;
    out[i] = low2_;
  }
}

void Speaker::SetRendering(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  rendering_ = on;
  if (!on) {
    pending_.clear();
    renderHz_ = 0;
    smoothed_ = low1_ = low2_ = 0.0f;
  } else if (currentHz_ != 0) {
    // A tone already on when the device opens sounds from now.
    pending_.push_back(SpeakerEvent{cursorUs_, currentHz_});
  }
}

bool Speaker::RenderedSilent() {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.empty() && renderHz_ == 0 && smoothed_ < kSilentLevel &&
         std::fabs(low2_) < kSilentLevel;
}

bool Speaker::FirstPending(int64_t& timeUs) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pending_.empty()) return false;
  timeUs = pending_.front().timeUs;
  return true;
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
