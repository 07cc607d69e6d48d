// The browser backend: the screen model drawn on the page's canvas, keys from the page's keyboard
// events, the clock from performance.now(), the speaker through Web Audio, and every save kept in
// the browser's storage. The game's waits sleep through Asyncify, so the page stays responsive.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_render.h"
#include "platform/type_ahead.h"

namespace tanglefin {

class WebPlatform : public Platform {
 public:
  // Half a period of the text blink, as in the window.
  static constexpr int64_t kBlinkHalfUs = 266'667;
  // Sound is rendered this far ahead of the clock while a tone is held through a wait for a key,
  // and the wait wakes this often to render more.
  static constexpr int64_t kAudioAheadUs = 80'000;
  static constexpr int64_t kAudioRefillUs = 40'000;
  static constexpr int64_t kStreamSlackUs = 250'000;

  WebPlatform(const std::string& gameDir, FontSet fonts);

  uint8_t DetectAdapter() override { return 9; }
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  bool WaitKeyUntil(int64_t deadlineUs) override;
  int64_t NowUs() override;
  DosTime TimeOfDay() override;
  void Delay(int ms) override;
  void Present() override;

 protected:
  void AdvanceForSpeaker(int64_t us) override;
  void BeforeSpeaker(bool tone) override;
  // The page's one-line key legend shows the hint of the keys that act where the game waits.
  void HintChanged() override;
  // While a sound streams, a wait the browser wakes from late (its timers are coarser than the
  // machine's, and a busy tab's more so) keeps the speaker's timeline, so the sound keeps its
  // length; between sounds the timeline follows the clock as in the window.
  int64_t SpeakerSlackUs() const override {
    return audioOn_ ? kStreamSlackUs : Speaker::kWakeSlackUs;
  }

 private:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  // Handles the page's events and shows the screen until a key is waiting (when `forKey`) or the
  // clock reaches `deadlineUs`; true when a key is waiting.
  bool WaitUntil(int64_t deadlineUs, bool forKey);
  // Takes the keys the page has queued since the last look, without sleeping.
  void TakeKeys();
  void Queue(const std::vector<uint8_t>& bytes);

  void PresentIfNeeded();
  bool SomethingBlinks();
  int64_t NextWakeUs(int64_t nowUs);

  // Hands the speaker's timeline to the page's audio up to where it is known (and, with
  // `holding`, a little further while a tone sounds on).
  void PumpAudio(bool holding);

  FontSet fonts_;
  double startMs_ = 0;

  FrameTracker tracker_;
  Scaler scaler_;
  std::vector<uint32_t> canvas_;  // the picture as the canvas holds it, RGBA bytes
  int canvasW_ = 0, canvasH_ = 0;
  bool native_ = false;  // the picture at its own size (the page's "view=native")
  uint64_t shownVersion_ = 0;
  int64_t shownBlinkCount_ = -1;
  uint64_t blinkVersion_ = 0;
  bool blinkCached_ = false;

  TypeAhead keys_;  // bounded as in every backend

  bool audioOn_ = false;
  int audioRate_ = 0;
  int64_t audioBaseUs_ = 0;
  int64_t audioNextSample_ = 0;
  std::vector<float> samples_;
};

}  // namespace tanglefin
