// Test support: the one way the tests start a program (posix_spawn, found on
// the PATH like a shell finds it, each standard stream where the test wants
// it, SIGPIPE at its default as a shell leaves it) and wait for it; plus the
// temporary folders they use. Whatever a test starts ends with the test
// (tests/process_guard.h).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "tests/process_guard.h"

// A new folder in the temporary folder ($TMPDIR, or /tmp), or in `parent`
// when one is named, removed with everything in it when the object goes.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string parent = "") {
    if (parent.empty()) parent = getenv("TMPDIR") != nullptr && *getenv("TMPDIR") != '\0' ? getenv("TMPDIR") : "/tmp";
    std::string pattern = parent + "/voltaq-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder in " + parent);
    path_ = std::move(pattern);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(TemporaryFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` in the folder: File("out.txt"), File("bin/lp").
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The lines of a text, without their line feeds: "a\nb\n" -> {"a", "b"}.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Where one standard stream of a started program goes.
struct Stream {
  enum class Kind { Inherited, Closed, Path, Descriptor, SameAsOutput };
  Kind kind = Kind::Inherited;
  std::string path;
  int flags = 0;
  int fd = -1;

  static Stream Inherited() { return {}; }
  static Stream Closed() { return Of(Kind::Closed); }
  static Stream ReadFrom(std::string path) { return Open(std::move(path), O_RDONLY); }
  // Created or truncated.
  static Stream WriteTo(std::string path) { return Open(std::move(path), O_WRONLY | O_CREAT | O_TRUNC); }
  // Opened as it is (a device, a FIFO, a file that must exist).
  static Stream Open(std::string path, int flags) {
    Stream stream = Of(Kind::Path);
    stream.path = std::move(path);
    stream.flags = flags;
    return stream;
  }
  static Stream FromDescriptor(int fd) {
    Stream stream = Of(Kind::Descriptor);
    stream.fd = fd;
    return stream;
  }
  // Standard error only: the same place as standard output.
  static Stream SameAsOutput() { return Of(Kind::SameAsOutput); }

 private:
  static Stream Of(Kind kind) {
    Stream stream;
    stream.kind = kind;
    return stream;
  }
};

struct Streams {
  Stream input;
  Stream output;
  Stream errors;
  std::vector<int> closeInChild;  // e.g. the test's own ends of pipes
};

// Starts `command` (its first word a path, or a name looked up on the PATH).
// Returns the pid, or -1 when it could not be started.
inline pid_t StartProcess(const std::vector<std::string>& command, const Streams& streams) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const auto direct = [&](int target, const Stream& stream) {
    switch (stream.kind) {
      case Stream::Kind::Inherited:
        break;
      case Stream::Kind::Closed:
        posix_spawn_file_actions_addclose(&actions, target);
        break;
      case Stream::Kind::Path:
        posix_spawn_file_actions_addopen(&actions, target, stream.path.c_str(), stream.flags, 0644);
        break;
      case Stream::Kind::Descriptor:
        posix_spawn_file_actions_adddup2(&actions, stream.fd, target);
        break;
      case Stream::Kind::SameAsOutput:
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, target);
        break;
    }
  };
  direct(STDIN_FILENO, streams.input);
  direct(STDOUT_FILENO, streams.output);
  direct(STDERR_FILENO, streams.errors);
  for (const int fd : streams.closeInChild) posix_spawn_file_actions_addclose(&actions, fd);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t sigpipe;
  sigemptyset(&sigpipe);
  sigaddset(&sigpipe, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &sigpipe);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status as a shell shows it: 128 + N for a program ended by signal N.
inline int ShellStatus(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

inline int WaitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ShellStatus(status);
}

// Waits for `pid` for at most `limit`, then kills it. Returns the exit
// status as a shell shows it, or -1 when it had to be killed.
inline int WaitForExitWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ShellStatus(status);
}

struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `command` to its end with `input` on its standard input, its output
// and errors collected (errors together with the output when `errorsToOutput`).
inline ProcessResult RunProcess(const std::vector<std::string>& command, const std::string& input = "",
                                bool errorsToOutput = false) {
  const TemporaryFolder folder;
  const std::string inPath = folder.File("stdin");
  const std::string outPath = folder.File("stdout");
  const std::string errPath = folder.File("stderr");
  WriteWholeFile(inPath, input);
  Streams streams{Stream::ReadFrom(inPath), Stream::WriteTo(outPath),
                  errorsToOutput ? Stream::SameAsOutput() : Stream::WriteTo(errPath), {}};
  ProcessResult result;
  const pid_t pid = StartProcess(command, streams);
  if (pid > 0) result.status = WaitForExit(pid);
  result.out = ReadWholeFile(outPath);
  result.err = ReadWholeFile(errPath);
  return result;
}

// Whether a program of that name is on the PATH.
inline bool OnPath(const std::string& name) {
  std::istringstream path(getenv("PATH") ? getenv("PATH") : "");
  for (std::string folder; std::getline(path, folder, ':');)
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}
