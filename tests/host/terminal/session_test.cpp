#include "host/terminal/session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/host/terminal/terminfo_fixture.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kReady = "<ready>";
// sgr0, Se, cnorm, rmkx, then rmcup: the shell's screen and its title again.
constexpr const char* kLeaveStrings = "\033(B\033[m\033[2 q\033[?12l\033[?25h\033[?1l\033>\033[?1049l\033[23;0;0t";

// Whether the kernel writes a core as a file in the folder of the process
// (not through a program, nor into a folder of its own).
bool CoresAreWrittenHere() {
  const std::string pattern = ReadWholeFile("/proc/sys/kernel/core_pattern");
  return !pattern.empty() && pattern[0] != '|' && pattern.find('/') == std::string::npos;
}

// What a child that took the pty's other end as its terminal wrote on it,
// and how it ended.
struct Ended {
  std::string output;
  int status = 0;
  bool modesBack = false;
};

// Runs `body` in a child whose standard input and output are a fresh pty,
// with TERM the fixture's terminal; `outside`, when not 0, is sent to it once
// it has written `trigger`. The child's core, if any, lands in `folder`.
template <typename Body>
Ended OnAPty(const std::string& terminfo, const std::string& folder, int outside, const std::string& trigger,
             Body body) {
  Ended ended;
  int master = -1, slave = -1;
  winsize size{25, 80, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return ended;
  termios before{};
  tcgetattr(slave, &before);
  const pid_t child = fork();
  if (child == 0) {
    close(master);
    setsid();
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    setenv("TERM", "vq-test", 1);
    setenv("TERMINFO", terminfo.c_str(), 1);
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_CORE, &unlimited);
    if (chdir(folder.c_str()) != 0) _exit(90);
    body();
    _exit(91);
  }
  close(slave);
  bool sent = outside == 0;
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  char bytes[4096];
  for (;;) {
    pollfd readable{master, POLLIN, 0};
    if (std::chrono::steady_clock::now() > giveUp) {
      kill(child, SIGKILL);
      break;
    }
    if (poll(&readable, 1, 100) <= 0) continue;
    const ssize_t count = read(master, bytes, sizeof bytes);
    if (count <= 0) break;  // EIO: the child and its terminal have gone
    ended.output.append(bytes, static_cast<std::size_t>(count));
    if (!sent && ended.output.find(trigger) != std::string::npos) {
      kill(child, outside);
      sent = true;
    }
  }
  termios after{};
  tcgetattr(master, &after);
  ended.modesBack = after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag;
  close(master);
  waitpid(child, &ended.status, 0);
  return ended;
}

// The session entered, its first strings written, and kReady after them.
void Enter(TerminalSession& session) {
  session.Enter();
  WriteToTerminal(session.enterStrings() + kReady);
}

}  // namespace

// A fault, or a fault signal sent from outside, cannot wait for the
// destructors; the terminal is given back all the same, the alternate
// screen and the title included, and the signal then ends the program with
// a core dump, as it would have. (Past bug: only the modes came back.)
TEST(TerminalSession, AFaultGivesTheWholeTerminalBackAndEndsByItsSignal) {
  const CompiledTerminfo terminfo(kTestTerminal);
  if (terminfo.folder().empty()) GTEST_SKIP() << "tic cannot compile the test terminal";
  char pattern[] = "/tmp/voltaq-cores-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string cores = pattern;
  struct Case {
    const char* name;
    int signal;
    int outside;  // sent by the test; 0: the child faults by itself
    void (*fault)();
  };
  const auto wait = [] {
    for (;;) pause();
  };
  const Case cases[] = {
      {"SIGABRT from outside", SIGABRT, SIGABRT, wait},
      {"SIGSEGV from outside", SIGSEGV, SIGSEGV, wait},
      {"SIGBUS from outside", SIGBUS, SIGBUS, wait},
      {"SIGFPE from outside", SIGFPE, SIGFPE, wait},
      {"SIGILL from outside", SIGILL, SIGILL, wait},
      {"SIGTRAP from outside", SIGTRAP, SIGTRAP, wait},
      {"abort(), as a failed assertion ends", SIGABRT, 0, [] { std::abort(); }},
      {"a write through a null pointer", SIGSEGV, 0, [] { *static_cast<volatile int*>(nullptr) = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ended ended = OnAPty(terminfo.folder(), cores, c.outside, kReady, [&] {
      TerminalSession session;
      Enter(session);
      c.fault();
    });
    const std::size_t ready = ended.output.find(kReady);
    ASSERT_NE(ready, std::string::npos) << ended.output;
    EXPECT_EQ(ended.output.substr(ready + std::string(kReady).size()), kLeaveStrings);
    EXPECT_TRUE(ended.modesBack);
    ASSERT_TRUE(WIFSIGNALED(ended.status)) << "status " << ended.status;
    EXPECT_EQ(WTERMSIG(ended.status), c.signal);
    if (CoresAreWrittenHere()) {
      EXPECT_TRUE(WCOREDUMP(ended.status));
    }
  }
  std::filesystem::remove_all(cores);
}

// Before the session is entered, and once it has been left, a fault has
// nothing to give back and sends nothing.
TEST(TerminalSession, AFaultOutsideTheSessionSendsNothing) {
  const CompiledTerminfo terminfo(kTestTerminal);
  if (terminfo.folder().empty()) GTEST_SKIP() << "tic cannot compile the test terminal";
  char pattern[] = "/tmp/voltaq-cores-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string cores = pattern;
  const Ended ended = OnAPty(terminfo.folder(), cores, SIGSEGV, "<left>", [] {
    TerminalSession session;
    Enter(session);
    session.Leave("");
    WriteToTerminal("<left>");
    for (;;) pause();
  });
  const std::size_t left = ended.output.find("<left>");
  ASSERT_NE(left, std::string::npos) << ended.output;
  EXPECT_EQ(ended.output.substr(left), "<left>");
  EXPECT_TRUE(ended.modesBack);
  ASSERT_TRUE(WIFSIGNALED(ended.status));
  EXPECT_EQ(WTERMSIG(ended.status), SIGSEGV);
  std::filesystem::remove_all(cores);
}
