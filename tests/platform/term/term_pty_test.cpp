// Whole runs of the terminal backend in a pseudo-terminal: screen, keys, sizes, signals, restore.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include "platform/backends.h"
#include "platform/term/pty_run.h"
#include "platform/term/virtual_terminal.h"

namespace tanglefin {
namespace {

using test::PtyRun;

bool SameTermios(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// The game's side of the round trip: a text in colour, the keys it reads shown as numbers.
int ShowKeysUntilQ() {
  termios before{};
  ::tcgetattr(STDIN_FILENO, &before);
  {
    std::string error;
    std::unique_ptr<Platform> platform = CreateTerminalPlatform(".", error);
    if (!platform) return 2;
    if (platform->DetectAdapter() != 0) return 4;
    Screen& screen = platform->GetScreen();
    screen.ClearText(0x07);
    screen.GotoXY(3, 2);
    screen.WriteText("\xc9\xcd\xbb READY", 0x1E);
    std::string shown = "KEYS:";
    for (;;) {
      const uint8_t key = platform->ReadKey();
      if (key == 'q') break;
      shown += ' ';
      shown += std::to_string(key);
      screen.GotoXY(1, 4);
      screen.WriteText(shown, 0x07);
    }
    screen.GotoXY(1, 6);
    screen.WriteText("BYE", 0x0F);
  }
  termios after{};
  ::tcgetattr(STDIN_FILENO, &after);
  return SameTermios(before, after) ? 0 : 3;
}

TEST(TermPty, ShowsTheScreenReadsKeysAndRestoresTheTerminal) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25, ShowKeysUntilQ));
  // The cursor comes last in a frame.
  ASSERT_TRUE(run.ReadUntil([&] {
    return run.vt.AltScreen() && run.Shows("READY") && run.vt.CursorVisible();
  })) << run.vt.Dump();
  EXPECT_EQ(run.vt.RowText(2).substr(0, 17), "  \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 READY");
  EXPECT_EQ(run.vt.At(3, 2).sgr, "0;93;44");
  EXPECT_EQ(run.vt.At(1, 1).Look(), "top 0 bottom 0");
  EXPECT_TRUE(run.vt.CursorVisible());
  EXPECT_EQ(run.vt.CursorCol(), 12);
  EXPECT_EQ(run.vt.CursorRow(), 2);
  EXPECT_FALSE(run.vt.Autowrap());

  run.Send("\x1b");  // nothing follows: the Esc key
  ASSERT_TRUE(run.ReadUntil([&] { return run.vt.RowText(4).rfind("KEYS: 27", 0) == 0; }))
      << run.vt.Dump();
  run.Send("\x1b[A\xc3\xa9\x1bOPx\x1b[6~");
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("KEYS: 27 0 72 130 0 59 120 0 81"); }))
      << run.vt.Dump();
  run.Send("q");
  const int status = run.Finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no platform, 3: terminal settings not restored";

  // Back on the normal screen, with the last screen of the game left readable there.
  EXPECT_FALSE(run.vt.AltScreen());
  EXPECT_TRUE(run.vt.CursorVisible());
  EXPECT_TRUE(run.vt.Autowrap());
  EXPECT_EQ(run.vt.MainText(),
            "\n  \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 READY\n\nKEYS: 27 0 72 130 0 59 120 0 81\n\n"
            "BYE");
  EXPECT_EQ(run.vt.MainAt(3, 2).sgr, "0;93;44");
  EXPECT_TRUE(run.vt.Unknown().empty()) << run.vt.Unknown().front();
  const size_t enter = run.output.find("\x1b[?1049h");
  const size_t leave = run.output.find("\x1b[?1049l");
  ASSERT_NE(enter, std::string::npos);
  ASSERT_NE(leave, std::string::npos);
  EXPECT_LT(enter, leave);
  EXPECT_NE(run.output.find("BYE", leave), std::string::npos);
  EXPECT_TRUE(SameTermios(run.After(), run.before));
}

// Draws, then keeps busy with the clock and with sound before it waits for a key.
int DrawsThenPlaysAndReadsTheClock() {
  std::string error;
  std::unique_ptr<Platform> platform = CreateTerminalPlatform(".", error);
  if (!platform) return 2;
  Screen& screen = platform->GetScreen();
  screen.WriteText("ONE MOMENT", 0x0F);
  platform->TimeOfDay();
  // Busy for a while without a word to the platform, as loading the catalogue is.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  screen.GotoXY(1, 2);
  screen.WriteText("SPLASH", 0x0F);
  // A burst of tone changes without waits, as the exit screen's splash: about half a second.
  for (int i = 0; i < 30000; ++i) platform->Sound(40 + i % 97);
  platform->NoSound();
  screen.GotoXY(1, 3);
  screen.WriteText("PRESS A KEY", 0x0F);
  platform->ReadKey();
  return 0;
}

TEST(TermPty, WhatIsDrawnShowsWhileTheGameReadsTheClockOrPlaysASound) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25, DrawsThenPlaysAndReadsTheClock));
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("ONE MOMENT"); })) << run.vt.Dump();
  EXPECT_FALSE(run.Shows("SPLASH"));
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("SPLASH"); })) << run.vt.Dump();
  EXPECT_FALSE(run.Shows("PRESS A KEY"));
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("PRESS A KEY"); })) << run.vt.Dump();
  run.Send("x");
  const int status = run.Finish();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

int ShowWaitingForever() {
  std::string error;
  std::unique_ptr<Platform> platform = CreateTerminalPlatform(".", error);
  if (!platform) return 2;
  platform->GetScreen().WriteText("WAITING", 0x0A);
  for (;;) {
    // What an exception that nobody catches comes to.
    if (platform->ReadKey() == 't') std::terminate();
  }
}

TEST(TermPty, SignalsThatEndTheGameRestoreTheTerminal) {
  const struct {
    const char* name;
    const char* keys;  // typed, or else the signal is sent
    int signal;
  } cases[] = {
      {"Ctrl+C", "\x03", SIGINT},
      {"SIGTERM", nullptr, SIGTERM},
      {"SIGHUP", nullptr, SIGHUP},
      {"SIGQUIT", nullptr, SIGQUIT},
      {"an uncaught exception", "t", SIGABRT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyRun run;
    ASSERT_TRUE(run.Start(80, 25, ShowWaitingForever));
    ASSERT_TRUE(run.ReadUntil([&] { return run.vt.AltScreen() && run.Shows("WAITING"); }));
    if (c.keys != nullptr) {
      run.Send(c.keys);
    } else {
      ASSERT_EQ(::kill(run.pid, c.signal), 0);
    }
    const int status = run.Finish();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_FALSE(run.vt.AltScreen());
    EXPECT_TRUE(run.vt.CursorVisible());
    EXPECT_TRUE(run.vt.Autowrap());
    EXPECT_TRUE(SameTermios(run.After(), run.before));
  }
}

TEST(TermPty, AStopRequestGivesTheTerminalBackAndTakesItAgain) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25, ShowWaitingForever));
  ASSERT_TRUE(run.ReadUntil([&] { return run.vt.AltScreen() && run.Shows("WAITING"); }));
  const auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = run.output.find(what); at != std::string::npos;
         at = run.output.find(what, at + 1)) {
      ++n;
    }
    return n;
  };
  ASSERT_EQ(::kill(run.pid, SIGTSTP), 0);
  // Stopped where a shell would take over (or, with no shell to hand over to, not stopped at
  // all); continued, the game takes the terminal again and draws its screen anew.
  ASSERT_TRUE(run.ReadUntil([&] { return count("\x1b[?1049l") == 1; }));
  int status = 0;
  if (::waitpid(run.pid, &status, WUNTRACED | WNOHANG) == run.pid) {
    EXPECT_TRUE(WIFSTOPPED(status));
  }
  ASSERT_EQ(::kill(run.pid, SIGCONT), 0);
  ASSERT_TRUE(run.ReadUntil([&] {
    return count("\x1b[?1049h") >= 2 && run.vt.AltScreen() && run.Shows("WAITING");
  })) << run.vt.Dump();
  ASSERT_EQ(::kill(run.pid, SIGTERM), 0);
  status = run.Finish();
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_TRUE(SameTermios(run.After(), run.before));
}

// A missing catalogue file: the message, then the end of the program by the exception that ends
// it, caught where main catches it.
int StopWithMessage() {
  try {
    std::string error;
    std::unique_ptr<Platform> platform = CreateTerminalPlatform(".", error);
    if (!platform) return 2;
    platform->GetScreen().ClearText(0x07);
    platform->GetScreen().WriteText("Cannot find FILE03.TQ3", 0x07);
    platform->Present();
    throw ProgramExit{7};
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

TEST(TermPty, TheLastScreenStaysReadableAfterTheProgramEnds) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25, StopWithMessage));
  const int status = run.Finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_FALSE(run.vt.AltScreen());
  EXPECT_EQ(run.vt.MainText(), "Cannot find FILE03.TQ3");
  EXPECT_EQ(run.vt.MainAt(1, 1).sgr, "0;37;40");
  EXPECT_EQ(run.vt.CursorRow(), 2);
  EXPECT_EQ(run.vt.CursorCol(), 1);
  EXPECT_TRUE(SameTermios(run.After(), run.before));
}

// The exit screen, answered with a key: nothing of it is left on the shell's screen.
int ExitScreenAnswered() {
  std::string error;
  std::unique_ptr<Platform> platform = CreateTerminalPlatform(".", error);
  if (!platform) return 2;
  Screen& screen = platform->GetScreen();
  screen.ClearText(0x1B);
  screen.GotoXY(23, 25);
  screen.WriteText("Press any key to exit the program...", 0x1F);
  platform->ReadKey();
  screen.GotoXY(1, 25);
  return 0;
}

TEST(TermPty, LeavingByTheExitScreenLeavesTheShellAsItWas) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25, ExitScreenAnswered));
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("Press any key"); })) << run.vt.Dump();
  run.Send("x");
  const int status = run.Finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(run.vt.AltScreen());
  EXPECT_EQ(run.vt.MainText(), "");
  EXPECT_EQ(run.vt.CursorRow(), 1);
  EXPECT_TRUE(SameTermios(run.After(), run.before));
}

// A page of the report with its hint, in a terminal two rows taller and ten columns wider than
// the game's screen.
int ShowAHintedPage() {
  std::string error;
  std::unique_ptr<Platform> platform = CreateTerminalPlatform(".", error);
  if (!platform) return 2;
  Screen& screen = platform->GetScreen();
  screen.ClearText(0x07);
  screen.WriteText("Angler: Al", 0x07);
  platform->SetHint("Any key: next page");
  platform->ReadKey();
  return 0;
}

TEST(TermPty, ALargerTerminalShowsTheScreenCentredAndTheHintUnderIt) {
  PtyRun run;
  ASSERT_TRUE(run.Start(90, 27, ShowAHintedPage));
  ASSERT_TRUE(run.ReadUntil([&] {
    return run.vt.RowText(27).find("Any key: next page") != std::string::npos;
  })) << run.vt.Dump();
  EXPECT_EQ(run.vt.RowText(2).substr(5, 10), "Angler: Al");
  EXPECT_EQ(run.vt.RowText(1), std::string(90, ' '));
  EXPECT_EQ(run.vt.RowText(27).find("Any key: next page"), 36u);
  run.Send("x");
  const int status = run.Finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

int ShowFirstKey() {
  std::string error;
  std::unique_ptr<Platform> platform = CreateTerminalPlatform(".", error);
  if (!platform) return 2;
  Screen& screen = platform->GetScreen();
  screen.WriteText("BIG ENOUGH", 0x07);
  const uint8_t key = platform->ReadKey();
  screen.GotoXY(1, 3);
  screen.WriteText("KEY " + std::to_string(key), 0x07);
  return 0;
}

TEST(TermPty, ATooSmallTerminalWaitsUntilItIsLargeEnough) {
  PtyRun run;
  ASSERT_TRUE(run.Start(60, 20, ShowFirstKey));
  ASSERT_TRUE(run.ReadUntil([&] {
    return run.Shows("Please make the terminal at least 80 x 25") && run.Shows("60 x 20");
  })) << run.vt.Dump();
  EXPECT_FALSE(run.Shows("BIG ENOUGH"));
  EXPECT_FALSE(run.vt.CursorVisible());

  // A key typed at the message is not the game's.
  run.Send("z");
  winsize size{};
  size.ws_col = 70;
  size.ws_row = 22;
  ASSERT_EQ(::ioctl(run.master, TIOCSWINSZ, &size), 0);
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("70 x 22"); })) << run.vt.Dump();
  EXPECT_FALSE(run.Shows("BIG ENOUGH"));

  size.ws_col = 80;
  size.ws_row = 25;
  ASSERT_EQ(::ioctl(run.master, TIOCSWINSZ, &size), 0);
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("BIG ENOUGH"); })) << run.vt.Dump();
  EXPECT_FALSE(run.Shows("Please make"));
  run.Send("k");
  const int status = run.Finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(run.vt.MainRowText(3).substr(0, 7), "KEY 107");
}

TEST(TermPty, ShrinkingTheTerminalPausesTheGameUntilItGrowsAgain) {
  PtyRun run;
  ASSERT_TRUE(run.Start(80, 25, ShowFirstKey));
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("BIG ENOUGH"); }));
  winsize size{};
  size.ws_col = 100;
  size.ws_row = 20;
  ASSERT_EQ(::ioctl(run.master, TIOCSWINSZ, &size), 0);
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("100 x 20"); })) << run.vt.Dump();
  size.ws_row = 30;
  ASSERT_EQ(::ioctl(run.master, TIOCSWINSZ, &size), 0);
  ASSERT_TRUE(run.ReadUntil([&] { return run.Shows("BIG ENOUGH") && !run.Shows("100 x 20"); }))
      << run.vt.Dump();
  run.Send("\x1b[B");
  const int status = run.Finish();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(run.vt.MainRowText(3).substr(0, 5), "KEY 0");
}

TEST(TermPty, RefusesWhatIsNotATerminalItCanUse) {
  const struct {
    const char* name;
    std::function<void()> setup;
    const char* reason;
  } cases[] = {
      {"standard input from a file", [] { ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO); },
       "standard input is not"},
      {"standard output to a file", [] { ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO); },
       "standard output is not"},
      {"a dumb terminal", [] { ::setenv("TERM", "dumb", 1); }, "TERM=dumb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyRun run;
    ASSERT_TRUE(run.Start(80, 25, [&] {
      c.setup();
      std::string error;
      std::unique_ptr<Platform> platform = CreateTerminalPlatform(".", error);
      if (platform) return 1;
      error.insert(0, "[");
      error += "]\r\n";
      if (::write(STDERR_FILENO, error.data(), error.size()) < 0) return 3;
      return 0;
    }));
    const int status = run.Finish();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: a platform was made";
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\x1b[?1049h"), std::string::npos);
    EXPECT_TRUE(SameTermios(run.After(), run.before));
  }
}

}  // namespace
}  // namespace tanglefin
