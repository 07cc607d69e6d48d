// The program from its command line: headless scripts that are not what a script should be.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "test_game.h"

namespace tanglefin {
namespace {

const std::string kProgram = std::string(TANGLEFIN_BINARY_DIR) + "/tanglefin";
// Only a guard against a program that reads forever: nothing is measured.
constexpr unsigned kHangGuardSeconds = 60;

struct Ended {
  bool exited = false;  // false: killed by the guard or a signal
  int code = -1;
  std::string errors;
};

// Runs the program in `dir` with `args`; `feed`, when given, writes its standard input until the
// program stops reading.
Ended RunProgram(const TempDir& dir, const std::vector<std::string>& args, const char* feed) {
  int errPipe[2], inPipe[2];
  EXPECT_EQ(::pipe(errPipe), 0);
  EXPECT_EQ(::pipe(inPipe), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(errPipe[1], 2);
    ::dup2(inPipe[0], 0);
    ::close(errPipe[0]);
    ::close(inPipe[1]);
    if (::chdir(dir.Path().c_str()) != 0) ::_exit(90);
    ::alarm(kHangGuardSeconds);
    std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(kProgram.c_str(), argv.data());
    ::_exit(91);
  }
  ::close(errPipe[1]);
  ::close(inPipe[0]);
  pid_t writer = -1;
  if (feed != nullptr) {
    writer = ::fork();
    if (writer == 0) {
      ::close(errPipe[0]);
      ::signal(SIGPIPE, SIG_DFL);
      const std::string chunk = std::string(feed);
      std::string block;
      while (block.size() < 65536) block += chunk;
      for (;;)
        if (::write(inPipe[1], block.data(), block.size()) < 0) ::_exit(0);
    }
  }
  ::close(inPipe[1]);
  Ended e;
  char buffer[4096];
  for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;)
    e.errors.append(buffer, static_cast<size_t>(n));
  ::close(errPipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (writer > 0) {
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
  }
  e.exited = WIFEXITED(status);
  e.code = e.exited ? WEXITSTATUS(status) : -1;
  return e;
}

TEST(CommandLine, ScriptsThatAreNotScriptsAreRefusedWithoutBeingReadWhole) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "scripts");
  struct Case {
    const char* what;
    std::string script;
    const char* feed;
    std::string message;
  };
  const Case cases[] = {
      {"a directory", "scripts", nullptr, "cannot read the script scripts (it is a directory)"},
      {"a missing file", "nothing.txt", nullptr, "cannot read the script nothing.txt"},
      {"endless zero bytes", "/dev/zero", nullptr,
       "/dev/zero: script line 1: longer than 4096 characters"},
      {"an endless pipe of keys", "/dev/stdin", "key a\n",
       "/dev/stdin: script line 1000001: more than 1000000 keys and dumps in the script"},
      {"an endless pipe of comments", "/dev/stdin", "# nothing\n\n",
       "/dev/stdin: script line 4000001: more than 4000000 lines in the script"},
  };
  for (const Case& c : cases) {
    const Ended e = RunProgram(
        dir,
        {"--game-dir=" + std::string(TANGLEFIN_BINARY_DIR) + "/game", "--headless=" + c.script},
        c.feed);
    EXPECT_TRUE(e.exited) << c.what << ": still reading when the guard ended it";
    EXPECT_EQ(e.code, 1) << c.what << ": " << e.errors;
    // One line that names the script once.
    EXPECT_EQ(e.errors, "tanglefin: " + c.message + "\n") << c.what;
  }
}

}  // namespace
}  // namespace tanglefin
