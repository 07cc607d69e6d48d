// The browser backend: canvas, keyboard, clock, Web Audio and storage through the page's script
// (web_library.js); every wait sleeps in the page's event loop.
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "platform/web/web_imports.h"

// This Emscripten's C library declares getrandom (the saves' temporary names use it) without
// having it; getentropy draws from the browser's crypto.getRandomValues.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned /*flags*/) {
  auto* out = static_cast<uint8_t*>(buffer);
  for (size_t done = 0; done < length;) {
    const size_t n = std::min<size_t>(256, length - done);
    if (getentropy(out + done, n) != 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += n;
  }
  return static_cast<ssize_t>(length);
}

namespace tanglefin {

namespace {

// What the page queued for a key (see web_library.js): a plain byte, an extended code, a typed
// character (a Unicode code point), or Alt with a letter.
enum KeyKind : int { kPlain = 1, kExtended = 2, kCharacter = 3, kAltLetter = 4 };

// 0xRRGGBB as the canvas's RGBA bytes (little-endian: R first).
uint32_t ToRgba(uint32_t rgb) {
  return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

}  // namespace

WebPlatform::WebPlatform(const std::string& gameDir, FontSet fonts)
    : Platform(gameDir), fonts_(std::move(fonts)), startMs_(emscripten_get_now()) {
  screen_.SetFonts(&fonts_.text16, &fonts_.graphics8);
  native_ = tf_web_native_view() != 0;
  // Every save is written back to the browser's storage before the game goes on; a save the
  // browser refuses is a failed save.
  files_.SetSaveHook([](const std::string& path) { return tf_web_persist(path.c_str()) != 0; });
}

// --- keys ---

void WebPlatform::Queue(const std::vector<uint8_t>& bytes) {
  // An extended key is taken whole, so it never loses its second byte.
  keys_.PushBytes(bytes, NowUs());
}

void WebPlatform::TakeKeys() {
  for (int event = tf_web_next_key(); event >= 0; event = tf_web_next_key()) {
    const int kind = event >> 24;
    const int value = event & 0xFFFFFF;
    switch (kind) {
      case kPlain:
        Queue({static_cast<uint8_t>(value)});
        break;
      case kExtended:
        Queue({0, static_cast<uint8_t>(value)});
        break;
      case kCharacter:
        if (auto b = UnicodeToCp437(static_cast<char32_t>(value)); b && value >= 32) Queue({*b});
        break;
      case kAltLetter:
        if (const uint8_t code = keys::AltLetterCode(static_cast<char>(value)); code != 0)
          Queue({0, code});
        break;
      default:
        break;
    }
  }
}

bool WebPlatform::KeyPressed() {
  TakeKeys();
  PresentIfNeeded();
  return keys_.HasKey();
}

uint8_t WebPlatform::ReadKey() {
  WaitUntil(kNever, true);
  return keys_.Pop(NowUs());
}

bool WebPlatform::WaitKeyUntil(int64_t deadlineUs) { return WaitUntil(deadlineUs, true); }

// --- waiting ---

bool WebPlatform::WaitUntil(int64_t deadlineUs, bool forKey) {
  for (;;) {
    TakeKeys();
    PresentIfNeeded();
    if (forKey && keys_.HasKey()) return true;
    const int64_t now = NowUs();
    if (now >= deadlineUs) return keys_.HasKey();
    PumpAudio(forKey);
    // Sleep in the page until an event, the deadline, or the platform's own next moment.
    const int64_t wake = std::min(deadlineUs, NextWakeUs(now));
    const int ms =
        wake == kNever
            ? -1
            : static_cast<int>(std::min<int64_t>((wake - now + 999) / 1000, 24LL * 3600 * 1000));
    tf_web_wait(ms, forKey ? 1 : 0);
  }
}

int64_t WebPlatform::NextWakeUs(int64_t nowUs) {
  int64_t wake = kNever;
  if (SomethingBlinks()) wake = (nowUs / kBlinkHalfUs + 1) * kBlinkHalfUs;
  if (audioOn_) wake = std::min(wake, nowUs + kAudioRefillUs);
  return wake;
}

// --- clock ---

int64_t WebPlatform::NowUs() {
  return static_cast<int64_t>((emscripten_get_now() - startMs_) * 1000.0);
}

DosTime WebPlatform::TimeOfDay() {
  // A game that reads the clock is about to pace itself by it: what it drew is shown first.
  PresentIfNeeded();
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  return DosTime{local.tm_hour, local.tm_min, local.tm_sec,
                 static_cast<int>(ts.tv_nsec / 10'000'000)};
}

void WebPlatform::Delay(int ms) {
  speaker_.SyncTo(NowUs(), SpeakerSlackUs());
  speaker_.Wait(ms);
  PumpAudio(false);
  WaitUntil(speaker_.TimelineUs(), false);
}

void WebPlatform::AdvanceForSpeaker(int64_t /*us*/) {
  // A burst of tone changes without waits lasts its length, as in the window.
  if (speaker_.TimelineUs() - NowUs() > Speaker::kMaxLeadUs)
    WaitUntil(speaker_.TimelineUs() - Speaker::kHeldLeadUs, false);
}

// --- sound ---

void WebPlatform::BeforeSpeaker(bool tone) {
  PresentIfNeeded();
  if (!tone || audioOn_) return;
  audioRate_ = tf_web_audio_start();
  if (audioRate_ <= 0) return;  // no Web Audio: the game plays silently
  audioOn_ = true;
  // Sample 0 is the timeline a little in the past, so that a tone the speaker keeps in step
  // within its slack is not cut at its start.
  audioBaseUs_ = NowUs() - Speaker::kWakeSlackUs;
  audioNextSample_ = 0;
  speaker_.SetRendering(true);
}

void WebPlatform::PumpAudio(bool holding) {
  if (!audioOn_) return;
  int64_t target = speaker_.TimelineUs();
  if (holding && !speaker_.RenderedSilent()) target = std::max(target, NowUs() + kAudioAheadUs);
  auto sampleUs = [&](int64_t n) { return audioBaseUs_ + n * 1'000'000 / audioRate_; };
  const int64_t wanted = (target - audioBaseUs_) * audioRate_ / 1'000'000;
  constexpr int64_t kChunk = 8192;
  while (audioNextSample_ < wanted) {
    const int count = static_cast<int>(std::min(kChunk, wanted - audioNextSample_));
    samples_.resize(static_cast<size_t>(count));
    speaker_.Render(samples_.data(), count, audioRate_, audioBaseUs_, audioNextSample_);
    tf_web_audio_play(samples_.data(), count, static_cast<double>(audioNextSample_));
    audioNextSample_ += count;
    speaker_.Forget(sampleUs(audioNextSample_));
  }
  if (speaker_.RenderedSilent()) {
    // Everything the speaker said is with the page; the next tone starts a new stream.
    speaker_.SetRendering(false);
    audioOn_ = false;
    tf_web_audio_stop();
  }
}

// --- the hint ---

void WebPlatform::HintChanged() {
  std::string text;
  for (unsigned char c : Hint()) AppendUtf8(text, Cp437ToUnicode(c));
  tf_web_hint(text.c_str());
}

// --- presenting ---

void WebPlatform::Present() {
  TakeKeys();
  PresentIfNeeded();
}

bool WebPlatform::SomethingBlinks() {
  if (screen_.IsGraphics()) return false;
  if (screen_.CursorOnScreen()) return true;
  if (blinkVersion_ != screen_.Version()) {
    blinkCached_ = screen_.AnyBlink();
    blinkVersion_ = screen_.Version();
  }
  return blinkCached_;
}

void WebPlatform::PresentIfNeeded() {
  int outW = 0, outH = 0;
  tf_web_output_size(&outW, &outH);
  int frameW = 0, frameH = 0;
  FrameSize(screen_.Mode(), frameW, frameH);
  if (native_ || outW <= 0 || outH <= 0) {
    outW = frameW;
    outH = frameH;
  }
  const bool resized = outW != canvasW_ || outH != canvasH_;
  const int64_t blinkCount = NowUs() / kBlinkHalfUs;
  const bool blinks = SomethingBlinks();
  const bool blinkChanged = blinks && blinkCount != shownBlinkCount_;
  if (!resized && screen_.Version() == shownVersion_ && !blinkChanged) return;
  const bool on = blinkCount % 2 == 0;
  const BlinkPhase phase = blinks ? BlinkPhase{on, on} : BlinkPhase{};
  if (resized) tracker_.Reset();
  const std::vector<ScreenRect> changed = tracker_.Update(screen_, phase);
  const Frame& frame = tracker_.Current();
  shownVersion_ = screen_.Version();
  shownBlinkCount_ = blinkCount;
  bool whole = resized;
  if (scaler_.DstWidth() != outW || scaler_.DstHeight() != outH) whole = true;
  scaler_.Configure(frame.width, frame.height, outW, outH);
  canvasW_ = outW;
  canvasH_ = outH;
  canvas_.resize(static_cast<size_t>(outW) * outH);
  // Only the rectangles that changed travel to the canvas, each scaled, made RGBA and sent
  // before the next (neighbouring rectangles may share pixels).
  auto send = [&](ScreenRect from) {
    const ScreenRect r = scaler_.Scale(frame, from, canvas_.data(), outW);
    for (int y = r.y; y < r.y + r.h; ++y) {
      uint32_t* row = canvas_.data() + static_cast<size_t>(y) * outW;
      for (int x = r.x; x < r.x + r.w; ++x) row[x] = ToRgba(row[x]);
    }
    if (!r.Empty()) tf_web_blit(canvas_.data(), outW, outH, r.x, r.y, r.w, r.h);
  };
  if (whole) {
    send(ScreenRect{0, 0, frame.width, frame.height});
  } else {
    for (const ScreenRect& r : changed) send(r);
  }
  // The page offers the text screen as text too (for reading aloud, for tests); nothing on a
  // graphics screen.
  std::string text;
  if (!screen_.IsGraphics()) {
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (int col = 1; col <= screen_.Columns(); ++col)
        AppendUtf8(text, Cp437ToUnicode(screen_.Cell(col, row).ch));
      text += '\n';
    }
  }
  tf_web_screen_text(text.c_str(), static_cast<int>(screen_.Mode()));
}

}  // namespace tanglefin
