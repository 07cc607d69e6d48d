// A child process run in a new pseudo-terminal, and what it shows there, for the terminal's tests.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/term/virtual_terminal.h"

namespace tanglefin::test {

// How long to wait for the child before taking it as hung. Only a guard: nothing is measured.
constexpr int kHangGuardMs = 30000;

// A child process whose terminal is a new pseudo-terminal, and what it has shown there.
struct PtyRun {
  pid_t pid = -1;
  int master = -1;
  termios before{};  // the terminal's settings before the child touched them
  std::string output;
  VirtualTerminal vt{80, 25};
  bool closed = false;

  PtyRun() = default;
  PtyRun(const PtyRun&) = delete;
  ~PtyRun() {
    if (pid > 0 && !closed) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    if (master >= 0) ::close(master);
  }

  // Runs `body` in the child (its result is the exit code) with TERM set as an xterm's.
  bool Start(int columns, int rows, const std::function<int()>& body) {
    // The model is as large as the terminal, and at least the game's 80 x 25.
    vt = VirtualTerminal(std::max(columns, 80), std::max(rows, 25));
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) return false;
    ::tcgetattr(slave, &before);
    pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
      ::close(master);
      if (::login_tty(slave) != 0) ::_exit(90);
      ::setenv("TERM", "xterm-256color", 1);
      ::unsetenv("COLORTERM");
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::_exit(body());
    }
    ::close(slave);
    return true;
  }

  void Send(const std::string& bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Reads what the child shows until `done` holds; false if the child ends or hangs first.
  bool ReadUntil(const std::function<bool()>& done) {
    while (!done()) {
      if (closed) return false;
      pollfd p{master, POLLIN, 0};
      if (::poll(&p, 1, kHangGuardMs) <= 0) return false;
      char buffer[8192];
      ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) {
        closed = true;  // the child has gone and with it the last hold on the terminal
        continue;
      }
      output.append(buffer, static_cast<size_t>(n));
      vt.Feed(std::string_view(buffer, static_cast<size_t>(n)));
    }
    return true;
  }

  bool Shows(const std::string& text) const {
    for (int row = 1; row <= 25; ++row) {
      if (vt.RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Reads to the end and returns the child's wait status.
  int Finish() {
    ReadUntil([] { return false; });
    int status = 0;
    if (closed) ::waitpid(pid, &status, 0);
    return status;
  }

  termios After() const {
    termios now{};
    ::tcgetattr(master, &now);  // a master reports its terminal's settings
    return now;
  }
};

}  // namespace tanglefin::test
