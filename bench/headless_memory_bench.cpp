// Peak memory and time of whole headless runs against the length of their key
// script: 10^3 to 10^6 keys, from a pipe and from a --keys file, of two kinds
// (going through the pages again and again; typing onto a full answer, where
// every key is refused). A long script must need no more memory than a short
// one: each row says how far its peak is above the 10^3-key run of its kind
// and source, against the budget of 300 KiB.
//
//   build/bench/headless_memory_bench [PROGRAM]   (PROGRAM: the built program)
//
// Exit status 1 when a run fails or a peak is over the budget.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr long kBudgetKiB = 300;

// About `keys` key presses that go round the pages: an answer edited at the
// main menu, the information page, and back to the menu again.
std::string PagesScript(std::size_t keys) {
  const std::string round = "12<BS><Left><Del>1\n\n";
  constexpr std::size_t kRoundKeys = 8;
  std::string script = "\n";
  for (std::size_t pressed = 1; pressed + kRoundKeys <= keys; pressed += kRoundKeys) script += round;
  return script;
}

// `keys` key presses of which all but the first 256 are refused: the main
// menu's answer is full at 255 characters.
std::string RefusedScript(std::size_t keys) { return "\n" + std::string(keys - 1, '9'); }

struct Measure {
  long peakKiB = -1;  // the program's own VmHWM, read as it exits
  double seconds = 0;
  int status = -1;
};

// The peak resident size of a process that is still there, from
// /proc/PID/status; -1 when it cannot be read.
long PeakKiBOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// Runs the program headless on `script`, fed through a pipe or given as a
// file, its reports thrown away. The peak is read from the program's own
// memory at its exit (the program is traced for that one stop): the rusage of
// a child also counts the memory of the process that started it, which here
// holds the script.
Measure Run(const std::string& program, const std::string& script, bool fromFile) {
  const std::string path = "/tmp/voltaq-bench-" + std::to_string(getpid()) + ".keys";
  std::vector<std::string> arguments{program, "--headless", "--trace"};
  if (fromFile) {
    std::ofstream(path, std::ios::binary) << script;
    arguments.insert(arguments.end(), {"--keys", path});
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int input[2];
  if (pipe(input) != 0) std::abort();

  Measure measure;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!fromFile) dup2(input[0], 0);
    close(input[0]);
    close(input[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    raise(SIGSTOP);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(input[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);  // the SIGSTOP before exec
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_TRACEEXEC));
  ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  std::thread feeder([&] {
    if (!fromFile) {
      for (std::size_t at = 0; at < script.size();) {
        const ssize_t written = write(input[1], script.data() + at, script.size() - at);
        if (written <= 0) break;
        at += static_cast<std::size_t>(written);
      }
    }
    close(input[1]);
  });
  for (;;) {
    if (waitpid(pid, &wstatus, 0) != pid) break;
    if (WIFEXITED(wstatus) || WIFSIGNALED(wstatus)) break;
    int deliver = 0;
    if (wstatus >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      measure.peakKiB = PeakKiBOf(pid);
    } else if (wstatus >> 8 != (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
      deliver = WSTOPSIG(wstatus);  // a signal of its own: let it through
    }
    ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(deliver)));
  }
  feeder.join();
  measure.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measure.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  if (fromFile) unlink(path.c_str());
  return measure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : VOLTAQ_BINARY;
  const struct {
    const char* name;
    std::string (*script)(std::size_t);
  } kinds[] = {{"pages", PagesScript}, {"refused", RefusedScript}};
  bool fine = true;
  std::printf("%-8s %-6s %9s %10s %9s %8s\n", "script", "source", "keys", "peak KiB", "+KiB", "seconds");
  for (const auto& kind : kinds) {
    for (const bool fromFile : {false, true}) {
      long baseline = 0;
      for (const std::size_t keys : {1'000, 10'000, 100'000, 1'000'000}) {
        const Measure measure = Run(program, kind.script(keys), fromFile);
        if (keys == 1'000) baseline = measure.peakKiB;
        const long above = measure.peakKiB - baseline;
        const bool within = measure.status == 0 && measure.peakKiB > 0 && above <= kBudgetKiB;
        fine = fine && within;
        std::printf("%-8s %-6s %9zu %10ld %9ld %8.2f%s\n", kind.name, fromFile ? "file" : "pipe", keys,
                    measure.peakKiB, above, measure.seconds,
                    measure.status != 0     ? "  FAILED (status)"
                    : measure.peakKiB <= 0  ? "  FAILED (no peak: cannot trace?)"
                    : within                ? ""
                                            : "  OVER BUDGET");
      }
    }
  }
  return fine ? 0 : 1;
}
