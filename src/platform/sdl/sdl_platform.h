// The window backend: the screen model shown in a resizable SDL window, keys, clock and sound.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "platform/backends.h"
#include "platform/font.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_render.h"
#include "platform/type_ahead.h"

namespace tanglefin {

class SdlPlatform : public Platform {
 public:
  // Half a period of the text blink: the PC's characters blink at about 1.9 Hz.
  static constexpr int64_t kBlinkHalfUs = 266'667;

  SdlPlatform(const std::string& gameDir, FontSet fonts);
  ~SdlPlatform() override;

  // Opens the window; false with the reason in `error`.
  bool Open(const WindowOptions& options, std::string& error);

  uint8_t DetectAdapter() override { return 9; }
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  bool WaitKeyUntil(int64_t deadlineUs) override;
  int64_t NowUs() override;
  DosTime TimeOfDay() override;
  void Delay(int ms) override;
  void Present() override;

  SDL_Window* Window() const { return window_; }
  bool AudioOpen() const { return audio_.IsOpen(); }
  // Whether the window is drawn by our own scaling into the window's surface (no GPU), rather
  // than through a GPU renderer.
  bool SoftwarePresenter() const { return software_; }
  // The colour shown at a point of the window (0xRRGGBB), read back from what was presented.
  uint32_t ShownPixel(int x, int y);
  // The rectangles of the window that the last present updated.
  const std::vector<ScreenRect>& LastUpdate() const { return lastUpdate_; }

 protected:
  void AdvanceForSpeaker(int64_t us) override;
  void BeforeSpeaker(bool tone) override;
  int64_t SpeakerSlackUs() const override { return Speaker::kWakeSlackUs; }
  // The hint goes into the window's title (after a screenshot's notice has had its moment).
  void HintChanged() override;

 private:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  // Handles window events and shows the screen until a key is waiting (when `forKey`) or the
  // clock reaches `deadlineUs`; true when a key is waiting. A closed window ends the program
  // when `throwOnQuit`.
  bool WaitUntil(int64_t deadlineUs, bool forKey, bool throwOnQuit);
  // Handles every event that is waiting, without sleeping.
  void Pump();
  void HandleEvent(const SDL_Event& event);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void HandleText(const char* text);
  void ResolveRightAlt();
  void Queue(const std::vector<uint8_t>& bytes);
  void CheckQuit() const;

  // Draws the screen when it changed, something on it blinked, or the window needs it.
  void PresentIfNeeded();
  void Draw(BlinkPhase phase);
  bool SomethingBlinks() const;
  BlinkPhase PhaseAt(int64_t nowUs) const;
  int64_t NextBlinkUs(int64_t nowUs) const;
  void DrawSoftware(const std::vector<ScreenRect>& changed, bool whole);
  void DrawGpu(const std::vector<ScreenRect>& changed, bool whole);
  // The game's window, centred, of `scale` times the base size, never shrunk below half of it.
  bool MakeWindow(int scale, Uint32 flags, std::string& error);
  bool CreateGpuRenderer(std::string& error);
  void DestroyTextures();
  void ToggleFullscreen();
  void TakeScreenshot();
  // The next time a wait must wake for the platform's own sake: a blink, the title's notice,
  // closing a silent audio device.
  int64_t NextWakeUs(int64_t nowUs);

  FontSet fonts_;
  std::chrono::steady_clock::time_point start_;
  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  // Where the window is and how large when it is not full screen, given back when full screen
  // ends (without a window manager nobody else does).
  SDL_Rect windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = true;
  SDL_Surface* surface_ =
      nullptr;  // the window's own surface (software), fetched anew after a resize
  Scaler scaler_;
  std::vector<uint32_t> canvas_;  // the scaled picture, for a window surface not in 0xRRGGBB
  FrameTracker tracker_;
  std::vector<ScreenRect> lastUpdate_;
  bool exposed_ = false;  // the window asks to be shown again, unchanged
  int64_t titleResetUs_ = kNever;
  uint64_t blinkVersion_ = 0;
  bool blinkCached_ = false;
  SDL_Texture* native_ = nullptr;    // the frame at its own size, scaled by nearest pixel
  SDL_Texture* upscaled_ = nullptr;  // the frame enlarged by whole numbers, smoothed at the end
  int nativeW_ = 0, nativeH_ = 0;
  int upscaledW_ = 0, upscaledH_ = 0;
  bool canTarget_ = false;
  int maxTexture_ = 4096;

  uint64_t shownVersion_ = 0;
  int64_t shownBlinkCount_ = -1;
  bool dirty_ = true;

  // Keys typed and not yet read: bounded as a PC's keyboard was, so a key held down does not run
  // on long after it is let go, and the last key typed is never the one lost.
  TypeAhead keys_;
  bool swallowText_ = false;
  // A Right Alt press waiting for its text: Alt+letter, or an AltGr character.
  bool rightAltPending_ = false;
  std::vector<uint8_t> rightAltBytes_;
  SDL_Keycode rightAltSym_ = 0;
  SDL_Scancode rightAltScancode_ = SDL_SCANCODE_UNKNOWN;
  bool quit_ = false;

  SdlAudio audio_;
  bool pollingDriver_ = false;  // a video driver SDL cannot wait on
};

}  // namespace tanglefin
