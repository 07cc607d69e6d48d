// The window backend: presenting the screen model in SDL, the keyboard queue, clock and waits.
#include "platform/sdl/sdl_platform.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_screenshot.h"

namespace tanglefin {

namespace {

constexpr int kBaseWidth = 640;
constexpr int kBaseHeight = 480;
// Room left for the window's title bar when the window size is picked to fit the desktop.
constexpr int kDecorationHeight = 32;

int64_t MicrosSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != 0;
}

bool EnvIs(const char* name, const char* wanted) {
  const char* value = std::getenv(name);
  return value != nullptr && strcasecmp(value, wanted) == 0;
}

bool PathExists(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0;
}

// Whether the machine has a graphics processor this program could draw with. Without one, a
// GPU renderer would be OpenGL drawn by the CPU, which costs a hundred megabytes and threads to
// do worse what our own scaling does.
bool GpuReachable() {
  if (EnvSet("LIBGL_ALWAYS_SOFTWARE") && !EnvIs("LIBGL_ALWAYS_SOFTWARE", "0")) return false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return PathExists("/dev/nvidia0");
}

// Whether a renderer that SDL made draws on the CPU after all: its software renderer, or OpenGL
// by Mesa's software rasterisers.
bool RendererIsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0)
    return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (name == nullptr) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (std::strstr(name, soft) != nullptr) return true;
  return false;
}

}  // namespace

bool DisplayAvailable() {
  return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

std::unique_ptr<Platform> CreateSdlPlatform(const std::string& gameDir,
                                            const WindowOptions& options, std::string& error) {
  if (!DisplayAvailable()) {
    error = "there is no display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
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
  pollingDriver_ =
      driver != nullptr && (std::string(driver) == "dummy" || std::string(driver) == "offscreen");
  if (pollingDriver_ && !EnvSet("SDL_VIDEODRIVER")) {
    // SDL found no display and fell back to a driver that shows nothing.
    error = "there is no display to open a window on";
    return false;
  }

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
  if (!MakeWindow(scale, flags, error)) return false;
  if (options.fullscreen) SDL_ShowCursor(SDL_DISABLE);

  // The GPU draws the window where there is one; elsewhere our own scaling into the window's
  // surface does, at the cost of what changed. SDL_RENDER_DRIVER asks for a renderer by name.
  const bool rendererAsked = EnvSet("SDL_RENDER_DRIVER") && !EnvIs("SDL_RENDER_DRIVER", "software");
  software_ = !rendererAsked &&
              (pollingDriver_ || EnvIs("SDL_RENDER_DRIVER", "software") || !GpuReachable());
  if (!software_) {
    std::string gpuError;
    if (!CreateGpuRenderer(gpuError) || (!rendererAsked && RendererIsSoftware(renderer_))) {
      // Drawing on the CPU after all: our own way. The window is made anew without OpenGL.
      DestroyTextures();
      if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      SDL_DestroyWindow(window_);
      if (!MakeWindow(scale, flags, error)) return false;
      software_ = true;
    }
  }
  if (software_) {
    // The window's surface as such, without SDL trying OpenGL to see whether it could help.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr) {
      error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
  }

  // The game is played with the keyboard alone; the mouse and key releases need not wake it.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                      SDL_KEYUP, SDL_TEXTEDITING, SDL_FINGERMOTION, SDL_FINGERDOWN, SDL_FINGERUP})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  // A game waiting in its menus should not keep the desktop's screen saver away.
  SDL_EnableScreenSaver();
  // The audio device opens with the first tone and closes when the speaker has long been silent.
  audio_.Attach(speaker_, [start = start_] { return MicrosSince(start); });
  PresentIfNeeded();
  return true;
}

bool SdlPlatform::MakeWindow(int scale, Uint32 flags, std::string& error) {
  windowed_ = SDL_Rect{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kBaseWidth * scale,
                       kBaseHeight * scale};
  // Full screen, the window is made as large as the desktop: without a window manager nobody
  // else makes it so, and the picture drawn for the whole screen would be cut off.
  SDL_Rect rect = windowed_;
  if ((flags & SDL_WINDOW_FULLSCREEN) != 0 && SDL_GetDisplayBounds(0, &rect) != 0) rect = windowed_;
  window_ = SDL_CreateWindow("TANGLEFIN", rect.x, rect.y, rect.w, rect.h, flags);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kBaseWidth / 2, kBaseHeight / 2);
  return true;
}

bool SdlPlatform::CreateGpuRenderer(std::string& error) {
  // No vsync: presenting must never hold up a key poll.
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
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
  return true;
}

// --- keys ---

bool SdlPlatform::KeyPressed() {
  Pump();
  CheckQuit();
  PresentIfNeeded();
  return keys_.HasKey();
}

uint8_t SdlPlatform::ReadKey() {
  WaitUntil(kNever, true, true);
  return keys_.Pop(NowUs());
}

bool SdlPlatform::WaitKeyUntil(int64_t deadlineUs) { return WaitUntil(deadlineUs, true, true); }

void SdlPlatform::CheckQuit() const {
  if (quit_) throw ProgramExit{0};
}

void SdlPlatform::Queue(const std::vector<uint8_t>& bytes) {
  // An extended key is taken whole, so it never loses its second byte.
  keys_.PushBytes(bytes, NowUs());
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
          // Uncovered: the picture is the same, it is only shown again.
          exposed_ = true;
          if (!software_) dirty_ = true;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          surface_ = nullptr;  // a new size has a new surface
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
  if (ks.sym == SDLK_F12) {
    // The screenshot key, which no screen of the game uses.
    if (key.repeat == 0) TakeScreenshot();
    swallowText_ = true;
    return;
  }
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
    if (forKey && keys_.HasKey()) return true;
    const int64_t now = NowUs();
    if (now >= deadlineUs) return keys_.HasKey();
    // Sleep until an event, the deadline, or the platform's own next moment (a blink, ...).
    const int64_t wake = std::min(deadlineUs, NextWakeUs(now));
    SDL_Event event;
    int got;
    if (pollingDriver_) {
      // Video drivers without a way to wait (dummy, offscreen) would make SDL poll every
      // millisecond; nothing arrives from them but pushed events, so a coarse sleep serves.
      const int64_t ms =
          wake == kNever ? 50 : std::clamp<int64_t>((wake - now + 999) / 1000, 0, 50);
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
  // A game that reads the clock is about to pace itself by it: what it drew is shown first.
  PresentIfNeeded();
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return DosTime{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

void SdlPlatform::Delay(int ms) {
  speaker_.SyncTo(NowUs(), Speaker::kWakeSlackUs);
  speaker_.Wait(ms);
  WaitUntil(speaker_.TimelineUs(), false, true);
}

void SdlPlatform::AdvanceForSpeaker(int64_t /*us*/) {
  // A burst of tone changes without waits lasts its length: hold the game back once the
  // speaker's timeline runs well ahead of the clock.
  if (speaker_.TimelineUs() - NowUs() > Speaker::kMaxLeadUs)
    WaitUntil(speaker_.TimelineUs() - Speaker::kHeldLeadUs, false, false);
}

void SdlPlatform::BeforeSpeaker(bool tone) {
  PresentIfNeeded();
  if (tone) audio_.Wake();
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
  if (screen_.CursorOnScreen()) return true;
  // Looking for blinking characters once a change of the screen is enough.
  auto* self = const_cast<SdlPlatform*>(this);
  if (self->blinkVersion_ != screen_.Version()) {
    self->blinkCached_ = screen_.AnyBlink();
    self->blinkVersion_ = screen_.Version();
  }
  return blinkCached_;
}

BlinkPhase SdlPlatform::PhaseAt(int64_t nowUs) const {
  const bool on = (nowUs / kBlinkHalfUs) % 2 == 0;
  return BlinkPhase{on, on};
}

int64_t SdlPlatform::NextBlinkUs(int64_t nowUs) const {
  if (!SomethingBlinks()) return kNever;
  return (nowUs / kBlinkHalfUs + 1) * kBlinkHalfUs;
}

int64_t SdlPlatform::NextWakeUs(int64_t nowUs) {
  if (titleResetUs_ != kNever && nowUs >= titleResetUs_) {
    titleResetUs_ = kNever;
    HintChanged();
  }
  audio_.CloseIfIdle();
  return std::min({NextBlinkUs(nowUs), titleResetUs_, audio_.IdleDeadline()});
}

void SdlPlatform::PresentIfNeeded() {
  if (window_ == nullptr || (renderer_ == nullptr && !software_)) return;
  const int64_t now = NowUs();
  const int64_t blinkCount = now / kBlinkHalfUs;
  const bool blinks = SomethingBlinks();
  const bool blinkChanged = blinkCount != shownBlinkCount_ && blinks;
  if (!dirty_ && !exposed_ && screen_.Version() == shownVersion_ && !blinkChanged) return;
  // With nothing blinking the cursor and blinking text are shown (the phase does not matter).
  const BlinkPhase phase = blinks ? PhaseAt(now) : BlinkPhase{};
  const bool whole = dirty_;
  if (whole) tracker_.Reset();
  const std::vector<ScreenRect> changed = tracker_.Update(screen_, phase);
  if (software_)
    DrawSoftware(changed, whole);
  else if (whole || !changed.empty())
    DrawGpu(changed, whole);
  shownVersion_ = screen_.Version();
  shownBlinkCount_ = blinkCount;
  dirty_ = false;
  exposed_ = false;
}

void SdlPlatform::DrawSoftware(const std::vector<ScreenRect>& changed, bool whole) {
  lastUpdate_.clear();
  if (surface_ == nullptr) {
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr) return;
    whole = true;
  }
  const Frame& frame = tracker_.Current();
  const ScreenRect dst = AspectRect(surface_->w, surface_->h);
  if (dst.Empty()) return;
  if (scaler_.DstWidth() != dst.w || scaler_.DstHeight() != dst.h) whole = true;
  scaler_.Configure(frame.width, frame.height, dst.w, dst.h);
  if (!whole && changed.empty()) {
    if (exposed_) SDL_UpdateWindowSurface(window_);
    return;
  }
  // Straight into the surface when it holds 0xRRGGBB pixels (as X11's usually does), else by way
  // of a picture of our own that SDL converts.
  const bool direct = surface_->format->BytesPerPixel == 4 && surface_->format->Rmask == 0xFF0000 &&
                      surface_->format->Gmask == 0x00FF00 && surface_->format->Bmask == 0x0000FF;
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return;
  uint32_t* target = nullptr;
  int pitch = 0;
  if (direct) {
    pitch = surface_->pitch / 4;
    target = static_cast<uint32_t*>(surface_->pixels) + static_cast<size_t>(dst.y) * pitch + dst.x;
  } else {
    canvas_.resize(static_cast<size_t>(dst.w) * dst.h);
    pitch = dst.w;
    target = canvas_.data();
  }
  if (whole) {
    if (direct) {
      // Black bars beside or above and below the 4:3 picture.
      for (int y = 0; y < surface_->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                                static_cast<size_t>(y) * surface_->pitch);
        std::fill(row, row + surface_->w, 0u);
      }
    }
    lastUpdate_.push_back(
        scaler_.Scale(frame, ScreenRect{0, 0, frame.width, frame.height}, target, pitch));
  } else {
    for (const ScreenRect& r : changed)
      lastUpdate_.push_back(scaler_.Scale(frame, r, target, pitch));
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  if (!direct) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(canvas_.data(), dst.w, dst.h, 32,
                                                              dst.w * 4, SDL_PIXELFORMAT_RGB888);
    if (picture == nullptr) return;
    if (whole) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    for (const ScreenRect& r : lastUpdate_) {
      SDL_Rect from{r.x, r.y, r.w, r.h};
      SDL_Rect to{r.x + dst.x, r.y + dst.y, r.w, r.h};
      SDL_BlitSurface(picture, &from, surface_, &to);
    }
    SDL_FreeSurface(picture);
  }
  for (ScreenRect& r : lastUpdate_) {
    r.x += dst.x;
    r.y += dst.y;
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    lastUpdate_.assign(1, ScreenRect{0, 0, surface_->w, surface_->h});
    return;
  }
  std::vector<SDL_Rect> rects;
  rects.reserve(lastUpdate_.size());
  for (const ScreenRect& r : lastUpdate_) rects.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlPlatform::DrawGpu(const std::vector<ScreenRect>& changed, bool whole) {
  const Frame& frame = tracker_.Current();
  if (native_ == nullptr || nativeW_ != frame.width || nativeH_ != frame.height) {
    if (native_ != nullptr) SDL_DestroyTexture(native_);
    native_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                frame.width, frame.height);
    if (native_ == nullptr) return;
    SDL_SetTextureScaleMode(native_, SDL_ScaleModeNearest);
    nativeW_ = frame.width;
    nativeH_ = frame.height;
    whole = true;
  }
  // Only the changed parts of the picture travel to the GPU.
  if (whole) {
    SDL_UpdateTexture(native_, nullptr, frame.pixels.data(),
                      frame.width * static_cast<int>(sizeof(uint32_t)));
  } else {
    for (const ScreenRect& r : changed) {
      const SDL_Rect rect{r.x, r.y, r.w, r.h};
      SDL_UpdateTexture(native_, &rect, &frame.pixels[static_cast<size_t>(r.y) * frame.width + r.x],
                        frame.width * static_cast<int>(sizeof(uint32_t)));
    }
  }

  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const ScreenRect dst = AspectRect(outW, outH);
  SDL_Texture* source = native_;
  if (canTarget_) {
    // Whole-number enlargement keeps every pixel sharp; the smooth last step to the 4:3 picture
    // only shrinks a little (Chocolate Doom's way).
    const int fx = UpscaleFactor(frame.width, dst.w, maxTexture_);
    const int fy = UpscaleFactor(frame.height, dst.h, maxTexture_);
    if (fx > 1 || fy > 1) {
      const int w = frame.width * fx, h = frame.height * fy;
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
  lastUpdate_.assign(1, ScreenRect{0, 0, outW, outH});
}

uint32_t SdlPlatform::ShownPixel(int x, int y) {
  uint32_t pixel = 0;
  if (software_) {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) +
                       static_cast<size_t>(y) * surface_->pitch +
                       x * surface_->format->BytesPerPixel;
    uint32_t raw = 0;
    std::memcpy(&raw, p, std::min<int>(4, surface_->format->BytesPerPixel));
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(raw, surface_->format, &r, &g, &b);
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
  }
  SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB888, &pixel, 4) != 0) return 0;
  return pixel & 0xFFFFFF;
}

void SdlPlatform::TakeScreenshot() {
  // The picture as the window shows it, at least 640x480, on the game's screen as it is.
  int w = 640, h = 480;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  ScreenRect size = AspectRect(w, h);
  if (size.w < 640) size = ScreenRect{0, 0, 640, 480};
  PresentIfNeeded();
  std::string message;
  const bool saved = SaveScreenshot(tracker_.Current(), size.w, size.h, files_.GameDir(), message);
  const std::string title = ScreenshotTitle(saved, message);
  SDL_SetWindowTitle(window_, title.c_str());
  titleResetUs_ = NowUs() + kScreenshotNoticeUs;
}

void SdlPlatform::HintChanged() {
  if (window_ == nullptr || titleResetUs_ != kNever) return;
  SDL_SetWindowTitle(window_, HintTitle(Hint()).c_str());
}

void SdlPlatform::DestroyTextures() {
  if (native_ != nullptr) SDL_DestroyTexture(native_);
  if (upscaled_ != nullptr) SDL_DestroyTexture(upscaled_);
  native_ = upscaled_ = nullptr;
  nativeW_ = nativeH_ = upscaledW_ = upscaledH_ = 0;
}

void SdlPlatform::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (full) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  } else {
    // The window covers the desktop before it asks for full screen, so that the picture is
    // whole also where no window manager grants the request.
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &desktop) == 0) {
      SDL_SetWindowPosition(window_, desktop.x, desktop.y);
      SDL_SetWindowSize(window_, desktop.w, desktop.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  // The mouse plays no part in the game; out of the way in full screen.
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  surface_ = nullptr;
  dirty_ = true;
}

}  // namespace tanglefin
