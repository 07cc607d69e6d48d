// The window backend: presenting the screen model in SDL, the keyboard queue, clock and waits.
#include "platform/sdl/sdl_platform.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/sdl/sdl_keys.h"

namespace tanglefin {

namespace {

constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;
// Room left for the window's title bar when the window size is picked to fit the desktop.
constexpr int kDecorationHeight = 32;
// A tone change may run this far ahead of the clock before the game is held back; it is then
// held until the timeline is only a little ahead.
constexpr int64_t kSpeakerLeadUs = 4000;
constexpr int64_t kSpeakerSlackUs = 1000;

int64_t MicrosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != 0;
}

}  // namespace

bool DisplayAvailable() {
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

std::unique_ptr<Platform> CreateSdlPlatform(const std::string& gameDir,
                                            const WindowOptions& options, std::string& error) {
  std::string fontError;
  std::optional<FontSet> fonts = LoadSystemFonts(fontError);
  if (!fonts) {
    error = "cannot draw the game's text: " + fontError;
    return nullptr;
  }
  auto platform = std::make_unique<SdlPlatform>(gameDir, std::move(*fonts));
  if (!platform->Open(options, error)) return nullptr;
  return platform;
}

SdlPlatform::SdlPlatform(const std::string& gameDir, FontSet fonts)
    : Platform(gameDir), fonts_(std::move(fonts)), start_(std::chrono::steady_clock::now()) {
  screen_.SetFonts(&fonts_.text16, &fonts_.graphics8);
}

SdlPlatform::~SdlPlatform() {
  // The audio thread reads the speaker; it stops before anything else goes.
  audio_.Close();
  DestroyTextures();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::Open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  Queue(options.typedKeys);
  const char* driver = SDL_GetCurrentVideoDriver();
  pollingDriver_ = driver != nullptr && (std::string(driver) == "dummy" || std::string(driver) == "offscreen");

  int scale = options.scale;
  if (scale <= 0) {
    scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
      scale = std::max(
          1, std::min(usable.w / kBaseWidth, (usable.h - kDecorationHeight) / kBaseHeight));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("TANGLEFIN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kBaseWidth * scale, kBaseHeight * scale, flags);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kBaseWidth / 2, kBaseHeight / 2);
  if (options.fullscreen) SDL_ShowCursor(SDL_DISABLE);

  // No vsync: presenting must never hold up a key poll.
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    canTarget_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    if (info.max_texture_width > 0 && info.max_texture_height > 0)
      maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);
  }

  // The game is played with the keyboard alone; the mouse and key releases need not wake it.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                      SDL_KEYUP, SDL_TEXTEDITING, SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  // A game waiting in its menus should not keep the desktop's screen saver away.
  SDL_EnableScreenSaver();
  audio_.Open(speaker_, [start = start_] { return MicrosSince(start); });
  PresentIfNeeded();
  return true;
}

// --- keys ---

bool SdlPlatform::KeyPressed() {
  Pump();
  CheckQuit();
  PresentIfNeeded();
  return !keys_.empty();
}

uint8_t SdlPlatform::ReadKey() {
  WaitUntil(kNever, true, true);
  const uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

bool SdlPlatform::WaitKeyUntil(int64_t deadlineUs) { return WaitUntil(deadlineUs, true, true); }

void SdlPlatform::CheckQuit() const {
  if (quit_) throw ProgramExit{0};
}

void SdlPlatform::Queue(const std::vector<uint8_t>& bytes) {
  // A key is taken whole or not at all, so an extended key never loses its second byte.
  if (bytes.empty() || keys_.size() + bytes.size() > kMaxQueuedBytes) return;
  keys_.insert(keys_.end(), bytes.begin(), bytes.end());
}

void SdlPlatform::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  // Every event of a key press has arrived by now; a Right Alt with no text was Alt.
  ResolveRightAlt();
}

void SdlPlatform::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          dirty_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      dirty_ = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      DestroyTextures();
      dirty_ = true;
      break;
    default:
      break;
  }
}

void SdlPlatform::HandleKeyDown(const SDL_KeyboardEvent& key) {
  ResolveRightAlt();
  const SDL_Keysym& ks = key.keysym;
  if ((ks.sym == SDLK_RETURN || ks.sym == SDLK_KP_ENTER) && (ks.mod & KMOD_ALT) != 0) {
    if (key.repeat == 0) ToggleFullscreen();
    swallowText_ = true;
    return;
  }
  KeyBytes result = TranslateKey(ks.sym, ks.scancode, ks.mod);
  swallowText_ = result.swallowText;
  if (result.rightAltPending) {
    rightAltPending_ = true;
    rightAltBytes_ = std::move(result.bytes);
    rightAltSym_ = ks.sym;
    rightAltScancode_ = ks.scancode;
    return;
  }
  Queue(result.bytes);
}

void SdlPlatform::HandleText(const char* text) {
  if (rightAltPending_) {
    rightAltPending_ = false;
    // The key's own letter means Right Alt is Alt here; anything else is an AltGr character.
    Queue(TextIsPlainKey(text, rightAltSym_, rightAltScancode_) ? rightAltBytes_
                                                                : TranslateText(text));
    return;
  }
  if (swallowText_) return;
  Queue(TranslateText(text));
}

void SdlPlatform::ResolveRightAlt() {
  if (!rightAltPending_) return;
  rightAltPending_ = false;
  Queue(rightAltBytes_);
}

// --- waiting ---

bool SdlPlatform::WaitUntil(int64_t deadlineUs, bool forKey, bool throwOnQuit) {
  for (;;) {
    Pump();
    if (throwOnQuit) CheckQuit();
    PresentIfNeeded();
    if (forKey && !keys_.empty()) return true;
    const int64_t now = NowUs();
    if (now >= deadlineUs) return !keys_.empty();
    // Sleep until an event, the deadline, or the next blink of the text or cursor.
    const int64_t wake = std::min(deadlineUs, NextBlinkUs(now));
    SDL_Event event;
    int got;
    if (pollingDriver_) {
      // Video drivers without a way to wait (dummy, offscreen) would make SDL poll every
      // millisecond; nothing arrives from them but pushed events, so a coarse sleep serves.
      const int64_t ms = wake == kNever ? 50 : std::clamp<int64_t>((wake - now + 999) / 1000, 0, 50);
      got = SDL_PollEvent(&event);
      if (got == 0) SDL_Delay(static_cast<Uint32>(ms));
    } else if (wake == kNever) {
      got = SDL_WaitEvent(&event);
    } else {
      const int64_t ms = std::min<int64_t>((wake - now + 999) / 1000, INT_MAX);
      got = SDL_WaitEventTimeout(&event, static_cast<int>(ms));
    }
    if (got != 0) HandleEvent(event);
  }
}

// --- clock ---

int64_t SdlPlatform::NowUs() { return MicrosSince(start_); }

DosTime SdlPlatform::TimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return DosTime{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

void SdlPlatform::Delay(int ms) {
  speaker_.SyncTo(NowUs());
  speaker_.Wait(ms);
  WaitUntil(speaker_.TimelineUs(), false, true);
}

void SdlPlatform::AdvanceForSpeaker(int64_t /*us*/) {
  // A burst of tone changes without waits lasts its length: hold the game back once the
  // speaker's timeline runs well ahead of the clock.
  if (speaker_.TimelineUs() - NowUs() > kSpeakerLeadUs)
    WaitUntil(speaker_.TimelineUs() - kSpeakerSlackUs, false, false);
}

// --- presenting ---

void SdlPlatform::Present() {
  Pump();
  PresentIfNeeded();
}

bool SdlPlatform::SomethingBlinks() const {
  if (screen_.IsGraphics()) return false;
  // A hidden window shows nothing, so nothing wakes the game to blink it.
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) return false;
  return screen_.CursorOnScreen() || screen_.AnyBlink();
}

BlinkPhase SdlPlatform::PhaseAt(int64_t nowUs) const {
  const bool on = (nowUs / kBlinkHalfUs) % 2 == 0;
  return BlinkPhase{on, on};
}

int64_t SdlPlatform::NextBlinkUs(int64_t nowUs) const {
  if (!SomethingBlinks()) return kNever;
  return (nowUs / kBlinkHalfUs + 1) * kBlinkHalfUs;
}

void SdlPlatform::PresentIfNeeded() {
  if (renderer_ == nullptr) return;
  const int64_t now = NowUs();
  const int64_t blinkCount = now / kBlinkHalfUs;
  const bool blinkChanged = blinkCount != shownBlinkCount_ && SomethingBlinks();
  if (!dirty_ && screen_.Version() == shownVersion_ && !blinkChanged) return;
  Draw(PhaseAt(now));
  shownVersion_ = screen_.Version();
  shownBlinkCount_ = blinkCount;
  dirty_ = false;
}

void SdlPlatform::Draw(BlinkPhase phase) {
  RenderScreen(screen_, phase, frame_);
  if (native_ == nullptr || nativeW_ != frame_.width || nativeH_ != frame_.height) {
    if (native_ != nullptr) SDL_DestroyTexture(native_);
    native_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                frame_.width, frame_.height);
    if (native_ == nullptr) return;
    SDL_SetTextureScaleMode(native_, SDL_ScaleModeNearest);
    nativeW_ = frame_.width;
    nativeH_ = frame_.height;
  }
  SDL_UpdateTexture(native_, nullptr, frame_.pixels.data(),
                    frame_.width * static_cast<int>(sizeof(uint32_t)));

  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const Rect dst = AspectRect(outW, outH);
  SDL_Texture* source = native_;
  if (canTarget_) {
    // Whole-number enlargement keeps every pixel sharp; the smooth last step to the 4:3 picture
    // only shrinks a little (Chocolate Doom's way).
    const int fx = UpscaleFactor(frame_.width, dst.w, maxTexture_);
    const int fy = UpscaleFactor(frame_.height, dst.h, maxTexture_);
    if (fx > 1 || fy > 1) {
      const int w = frame_.width * fx, h = frame_.height * fy;
      if (upscaled_ == nullptr || upscaledW_ != w || upscaledH_ != h) {
        if (upscaled_ != nullptr) SDL_DestroyTexture(upscaled_);
        upscaled_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
        upscaledW_ = w;
        upscaledH_ = h;
        if (upscaled_ != nullptr) SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
      }
      if (upscaled_ != nullptr && SDL_SetRenderTarget(renderer_, upscaled_) == 0) {
        SDL_RenderCopy(renderer_, native_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        source = upscaled_;
      }
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderCopy(renderer_, source, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::DestroyTextures() {
  if (native_ != nullptr) SDL_DestroyTexture(native_);
  if (upscaled_ != nullptr) SDL_DestroyTexture(upscaled_);
  native_ = upscaled_ = nullptr;
  nativeW_ = nativeH_ = upscaledW_ = upscaledH_ = 0;
}

void SdlPlatform::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // The mouse plays no part in the game; out of the way in full screen.
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  dirty_ = true;
}

}  // namespace tanglefin
