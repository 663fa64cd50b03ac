// Test support: a child process on a fresh pty of its own, read and typed at
// as a terminal would, and never left running.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>

class PtyChild {
 public:
  // Forks; the child gets the pty as its standard input and output (in a
  // session of its own) and runs `body`, which should not return.
  template <typename Body>
  PtyChild(int rows, int columns, Body body) {
    int slave = -1;
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    tcgetattr(slave, &before_);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      setsid();
      dup2(slave, STDIN_FILENO);
      dup2(slave, STDOUT_FILENO);
      close(slave);
      body();
      _exit(127);
    }
    close(slave);
  }
  ~PtyChild() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  pid_t pid() const { return pid_; }

  // What the child writes until it has been quiet for `quiet`, it has gone,
  // `until` shows up (when not empty), or `patience` runs out.
  std::string Read(std::chrono::milliseconds quiet, std::string_view until = {},
                   std::chrono::milliseconds patience = std::chrono::seconds(10)) {
    std::string got;
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    char bytes[4096];
    while (master_ >= 0 && std::chrono::steady_clock::now() < giveUp) {
      pollfd readable{master_, POLLIN, 0};
      const int ready = poll(&readable, 1, static_cast<int>(quiet.count()));
      if (ready == 0) break;
      if (ready < 0) continue;
      const ssize_t count = read(master_, bytes, sizeof bytes);
      if (count <= 0) break;  // EIO: the child and its terminal have gone
      got.append(bytes, static_cast<std::size_t>(count));
      if (!until.empty() && got.find(until) != std::string::npos) break;
    }
    return got;
  }

  void Type(std::string_view bytes) {
    if (write(master_, bytes.data(), bytes.size()) < 0) return;
  }

  // Everything the child writes to its end, then its wait status; whether
  // the pty's modes are those it started with is kept for ModesBack().
  std::pair<std::string, int> Finish() {
    std::string rest = Read(std::chrono::seconds(10));
    termios after{};
    tcgetattr(master_, &after);
    modesBack_ = after.c_lflag == before_.c_lflag && after.c_iflag == before_.c_iflag;
    // Gone within moments of its terminal's end, or killed.
    int status = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > giveUp) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      poll(nullptr, 0, 10);
    }
    status_ = status;
    return {rest, status};
  }
  bool ModesBack() const { return modesBack_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  termios before_{};
  bool modesBack_ = false;
};
