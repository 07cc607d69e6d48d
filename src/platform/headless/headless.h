// The headless backend: scripted keys, a virtual clock, screen dumps and a log of the speaker.
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/recording.h"
#include "platform/type_ahead.h"

namespace tanglefin {

class HeadlessPlatform : public Platform {
 public:
  // One step of a script. A key is typed when the game next waits for a key after reading the
  // one before it, or, after a `wait`, that long after the one before it was read (so it can
  // arrive while the game is busy, and a flush of typed-ahead keys drops it), or, after a `gap`,
  // that long after the one before it was typed, read or not (a typist ahead of the game: the
  // keys wait in the type-ahead, as on every backend). An action runs when the game waits for a
  // key after reading every key before it.
  struct Step {
    enum class Kind { kKey, kDumpText, kDumpPng, kDumpSound } kind = Kind::kKey;
    uint8_t key = 0;
    int64_t delayUs = -1;     // -1: typed when the game waits
    bool afterTyped = false;  // the delay counts from when the key before was typed
    int look = 0;             // a recording's key: typed at the game's look-th look since the last
                              // read, delayUs after it
    bool hasCheck = false;    // a recording's screen digest as the game reads this key
    uint32_t check = 0;
    int checkLine = 0;
    int line = 0;  // the script's line
    std::string path;
  };

  // Thrown when a recording's screen digest differs from what the game shows.
  struct Diverged : std::runtime_error {
    explicit Diverged(const std::string& what) : std::runtime_error(what) {}
  };

  explicit HeadlessPlatform(const std::string& gameDir, uint8_t adapter = 9);

  uint8_t DetectAdapter() override { return adapter_; }
  void SetAdapter(uint8_t adapter) { adapter_ = adapter; }
  // Makes every start of graphics fail with this graphics result (0: graphics start).
  void SetGraphicsResult(int result) { graphicsResult_ = result; }
  int InitGraphics(ScreenMode mode) override {
    if (graphicsResult_ != 0) return graphicsResult_;
    return Platform::InitGraphics(mode);
  }
  // The time of day at virtual time 0.
  void SetStartTime(DosTime start);

  // --- building a script in code ---
  void PushKey(uint8_t key);               // a plain key byte
  void PushExtended(uint8_t code);         // 0 and then the code
  void PushText(const std::string& text);  // every byte as a key
  void PushWait(int ms);                   // the next key comes this long after the one before
  void PushGap(int ms);                    // ...this long after the one before was typed
  void PushAction(Step::Kind kind, const std::string& path);
  size_t KeysLeft() const;
  // Forgets every key and action still to come (a fuzzer's run starts from an empty script).
  void ClearScript() {
    script_.clear();
    typeAhead_.Clear();
    stepsLoaded_ = 0;
    pendingWaitUs_ = -1;
    pendingGap_ = false;
  }

  // A script file: one command a line, '#' starts a comment.
  //   key Enter | key Esc | key Space | key Up ... | key F1 | key Alt+A | key 65
  //   text Bob Smith        (types the rest of the line; "text" alone types nothing)
  //   keys 1 2 Enter        (several keys on one line)
  //   wait 1500             (milliseconds after the key before was read)
  //   gap 200               (milliseconds after the key before was typed)
  //   adapter 0|9           time 12:30:00.00
  //   dump-text FILE        dump-png FILE        dump-sound FILE
  //   recording 1 ...       look 3 250000        check 1a2b3c4d   (recordings, recording.h)
  // False with a message naming the line when the script is bad: an unknown command or key, a
  // value out of range (a wait is 0 to kMaxWaitMs, and so are the waits before one key together),
  // a line longer than kMaxScriptLine characters, more than kMaxScriptKeys keys and dumps, more
  // than kMaxScriptLines lines.
  static constexpr int64_t kMaxWaitMs = 2147483647;
  static constexpr size_t kMaxScriptLine = 4096;
  static constexpr size_t kMaxScriptKeys = 1000000;
  // Lines of any kind (comments and blank lines too), so that an endless stream of them ends.
  static constexpr int kMaxScriptLines = 4000000;
  bool LoadScript(const std::string& text, std::string& error);
  // The same from a file, read a line at a time: a script that breaks a limit is refused at the
  // line that breaks it, before the rest is read (an endless pipe ends there too); a directory,
  // or anything else that cannot be read, is refused.
  bool LoadScriptFile(const std::string& path, std::string& error);
  // The version and maker of the recording loaded ("" for a plain script).
  const std::string& RecordingVersionLine() const { return recordingLine_; }

  // Writes a recording of the run (see recording.h).
  void SetRecorder(Recorder* recorder) { recorder_ = recorder; }
  // The time of day at virtual time 0.
  DosTime StartTime() const;

  bool KeyPressed() override;
  uint8_t ReadKey() override;
  bool WaitKeyUntil(int64_t deadlineUs) override;
  int64_t NowUs() override { return nowUs_; }
  DosTime TimeOfDay() override;
  void Delay(int ms) override;

  // What the screen says: 25 lines of characters (as UTF-8), then 25 lines of attributes in hex;
  // a cell in its own background colour is a blank, and the graphics screen gives the 40 x 25
  // grid of the texts written on the page shown (Screen::GridCell).
  std::string DumpText() const;
  bool DumpPng(int page, const std::string& path) const;
  std::string DumpSound() const;

 protected:
  void AdvanceForSpeaker(int64_t us) override { nowUs_ += us; }

 protected:
  // One script line; false with `error` when it is bad.
  bool LoadLine(std::string& line, int lineNo, std::string& error);
  // A look at the keys: counted, and told to the recorder when a key is there.
  bool Looked(bool keyWaiting);
  // Runs the actions at the head of the script; true when a key is next.
  bool RunActions();
  // The time the next key is typed, when it comes after a wait or a gap; -1 when it waits for the
  // game; kNotYet when it waits for the keys typed before it to be read.
  static constexpr int64_t kNotYet = INT64_MAX;
  int64_t NextDueUs() const;
  // Types every key of the script whose time has come into the type-ahead.
  void Arrive();
  // WaitKeyUntil's work, for ReadKey too (a backend's ReadKey is not one of its waits).
  bool WaitForKey(int64_t deadlineUs);
  // Types the next key of the script at `typedUs` (its time, come by now).
  void TypeNext(int64_t typedUs);
  uint8_t Take();

  uint8_t adapter_;
  int graphicsResult_ = 0;
  Recorder* recorder_ = nullptr;
  int looks_ = 0;  // looks at the keys since the last key was read
  std::optional<uint32_t> checkDue_;
  int checkLine_ = 0;
  std::string recordingLine_;
  bool pendingCheck_ = false;
  uint32_t pendingCheckValue_ = 0;
  int pendingCheckLine_ = 0;
  int pendingLook_ = 0;
  size_t stepsLoaded_ = 0;
  std::optional<FontSet> fonts_;
  std::deque<Step> script_;
  int64_t pendingWaitUs_ = -1;  // a wait pushed but not yet given to a key (-1: none)
  bool pendingGap_ = false;     // ...and it is a gap
  TypeAhead typeAhead_;
  int64_t lastReadUs_ = 0;   // when the game read the last key
  int64_t lastTypedUs_ = 0;  // when the last key was typed
  int64_t nowUs_ = 0;
  int64_t startOfDayUs_ = 10LL * 3600 * 1000000;  // 10:00:00.00
};

}  // namespace tanglefin
