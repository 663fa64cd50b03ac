// Test support: every process that a test starts ends with the test, its
// children and theirs included, and a test that leaves one running fails.
//
// Before main, a test program splits in two. The first process stays behind
// as the guardian: a child subreaper (PR_SET_CHILD_SUBREAPER), so that what
// the tests' processes leave behind when they end (a print client's child,
// tmux's server, which makes itself a daemon) is adopted by it instead of by
// init, and reaped at once, as init would. The second process runs the
// tests. After each test, any process below the guardian that the test
// started and that is still running a few seconds later fails the test and
// is killed; after each test suite the same for what its SetUpTestSuite
// started. When the tests end, the guardian kills whatever is still below
// it, says so and fails the run, then ends as the tests did.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace process_guard {

// One process as /proc/PID/stat has it.
struct Process {
  pid_t pid = 0;
  pid_t parent = 0;
  pid_t session = 0;
  char state = '?';  // 'Z' for a zombie, waiting for its parent to reap it
  // When it started, in clock ticks after boot: with the pid it names one
  // process, even once the pid has been given to another.
  unsigned long long start = 0;

  bool alive() const { return state != 'Z' && state != 'X'; }
  std::pair<pid_t, unsigned long long> identity() const { return {pid, start}; }
};

inline std::optional<Process> ReadProcess(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(file, stat)) return std::nullopt;
  // The name in parentheses may hold blanks and parentheses of its own.
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  Process process;
  process.pid = pid;
  pid_t group = 0;
  fields >> process.state >> process.parent >> group >> process.session;
  // Then tty, tpgid, flags, four fault counts, four times, priority, nice,
  // threads and itrealvalue; the start time is the next one.
  std::string skipped;
  for (int i = 0; i < 15; ++i) fields >> skipped;
  fields >> process.start;
  if (!fields) return std::nullopt;
  return process;
}

// Every process below `root` (not `root` itself), each after its parent.
inline std::vector<Process> ProcessesBelow(pid_t root) {
  std::multimap<pid_t, Process> byParent;
  if (DIR* proc = opendir("/proc")) {
    while (const dirent* entry = readdir(proc)) {
      char* end = nullptr;
      const long pid = std::strtol(entry->d_name, &end, 10);
      if (pid <= 0 || *end != '\0') continue;
      if (const std::optional<Process> process = ReadProcess(static_cast<pid_t>(pid)))
        byParent.emplace(process->parent, *process);
    }
    closedir(proc);
  }
  std::vector<Process> below;
  std::vector<pid_t> parents{root};
  while (!parents.empty()) {
    const pid_t parent = parents.back();
    parents.pop_back();
    const auto [first, last] = byParent.equal_range(parent);
    for (auto it = first; it != last; ++it) {
      below.push_back(it->second);
      parents.push_back(it->second.pid);
    }
  }
  return below;
}

// "pid 123 (sleep 60), session 120", for the failure that names it.
inline std::string Describe(const Process& process) {
  std::ifstream file("/proc/" + std::to_string(process.pid) + "/cmdline");
  std::string command((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::replace(command.begin(), command.end(), '\0', ' ');
  while (!command.empty() && command.back() == ' ') command.pop_back();
  if (command.size() > 200) command = command.substr(0, 200) + "...";
  return "pid " + std::to_string(process.pid) + " (" + command + "), session " + std::to_string(process.session);
}

// Kills the processes and waits (reaping those that are this process's
// children) until each is gone or left for its own parent to reap; at most
// a few seconds.
inline void EndProcesses(const std::vector<Process>& processes) {
  for (const Process& process : processes) {
    const std::optional<Process> now = ReadProcess(process.pid);
    if (now && now->start == process.start) kill(process.pid, SIGKILL);
  }
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (std::vector<Process> left = processes; !left.empty() && std::chrono::steady_clock::now() < giveUp;) {
    std::vector<Process> still;
    for (const Process& process : left) {
      waitpid(process.pid, nullptr, WNOHANG);  // only a child of this process is reaped here
      const std::optional<Process> now = ReadProcess(process.pid);
      if (now && now->start == process.start && now->alive()) still.push_back(process);
    }
    left = std::move(still);
    if (!left.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The guardian's pid: the root of every process the tests start.
inline pid_t guardian = 0;
// Whether it adopts what is orphaned below it. qemu-user cannot make a
// subreaper (nor fork before main without hanging): there the tests' own
// process stands for the guardian, and an orphan goes to init, out of sight.
inline bool adoptsOrphans = false;

// What `before` did not hold, below the guardian and still running: the
// processes that were started since. The test program itself and what runs
// below a process of `before` (a print server's workers) do not count. A
// zombie child of this process among them is reaped.
inline std::vector<Process> StartedSince(const std::vector<Process>& before) {
  std::set<std::pair<pid_t, unsigned long long>> earlier;
  std::set<pid_t> exempt;
  for (const Process& process : before) {
    earlier.insert(process.identity());
    if (process.pid != getpid()) exempt.insert(process.pid);
  }
  std::vector<Process> started;
  for (const Process& process : ProcessesBelow(guardian)) {
    if (process.pid == getpid()) continue;
    if (earlier.count(process.identity()) || exempt.count(process.parent)) {
      exempt.insert(process.pid);
      continue;
    }
    if (process.alive())
      started.push_back(process);
    else if (process.parent == getpid())
      waitpid(process.pid, nullptr, WNOHANG);
  }
  return started;
}

// How long a process may take to end after its test: a server told to stop,
// a client being killed, a sanitizer's leak check at exit.
constexpr std::chrono::milliseconds kPatience{5000};

// Waits up to `patience` for what was started since `before` to end, then
// kills what is still running. Returns the description of each process
// that had to be killed.
inline std::vector<std::string> EndWhatWasStartedSince(const std::vector<Process>& before,
                                                       std::chrono::milliseconds patience = kPatience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  std::vector<Process> left = StartedSince(before);
  while (!left.empty() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    left = StartedSince(before);
  }
  std::vector<std::string> killed;
  for (const Process& process : left) killed.push_back(Describe(process));
  EndProcesses(left);
  return killed;
}

inline std::string Listed(const std::vector<std::string>& processes) {
  std::string list;
  for (const std::string& process : processes) list += "\n  " + process;
  return list;
}

class EveryProcessEndsWithItsTest : public testing::EmptyTestEventListener {
 public:
  explicit EveryProcessEndsWithItsTest(std::chrono::milliseconds patience = kPatience) : patience_(patience) {}

  void OnTestSuiteStart(const testing::TestSuite&) override { suite_ = ProcessesBelow(guardian); }
  void OnTestStart(const testing::TestInfo&) override { test_ = ProcessesBelow(guardian); }
  // Called before the result printer's own OnTestEnd, so the failure shows
  // as the test's.
  void OnTestEnd(const testing::TestInfo&) override { Check(test_, "the test"); }
  void OnTestSuiteEnd(const testing::TestSuite&) override { Check(suite_, "the test suite"); }

 private:
  void Check(const std::vector<Process>& before, const char* who) const {
    const std::vector<std::string> killed = EndWhatWasStartedSince(before, patience_);
    if (!killed.empty())
      ADD_FAILURE() << "processes that " << who << " started were still running " << patience_.count()
                    << " ms after its end (now killed):" << Listed(killed);
  }

  std::chrono::milliseconds patience_;
  std::vector<Process> suite_, test_;
};

inline pid_t testsProcess = 0;

// Signals that end the run reach the tests, which end by them; the guardian
// then ends the same way.
inline void PassOn(int signal) { kill(testsProcess, signal); }

// The guardian's life: reaps every process it adopts until the tests end,
// ends what is left below it, and ends as the tests did.
[[noreturn]] inline void GuardTheTests() {
  struct sigaction passOn {};
  passOn.sa_handler = PassOn;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal, &passOn, nullptr);
  int status = 0;
  for (;;) {
    int ended = 0;
    const pid_t pid = waitpid(-1, &ended, 0);
    if (pid == testsProcess) {
      status = ended;
      break;
    }
    if (pid < 0 && errno != EINTR) _exit(1);
  }
  std::vector<std::string> left;
  const std::vector<Process> below = ProcessesBelow(getpid());
  for (const Process& process : below)
    if (process.alive()) left.push_back(Describe(process));
  EndProcesses(below);
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  if (!left.empty()) {
    const std::string message = "processes still running when the tests ended (now killed):" + Listed(left) + "\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message.data(), message.size());
  }
  if (WIFSIGNALED(status)) {
    // The tests dumped their core already, if the signal asks for one.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(WTERMSIG(status), &byDefault, nullptr);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, WTERMSIG(status));
    sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    raise(WTERMSIG(status));
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  _exit(code == 0 && !left.empty() ? 1 : code);
}

inline bool StartGuardian() {
  guardian = getpid();
  // Set before the fork, so that nothing the tests start can be orphaned
  // before it holds; a child does not inherit it.
  adoptsOrphans = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
  if (adoptsOrphans) {
    testsProcess = fork();
    if (testsProcess < 0) {
      std::perror("cannot start the tests");
      _exit(1);
    }
    if (testsProcess > 0) GuardTheTests();
    // The tests do not outlive their guardian.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != guardian) _exit(1);
  }
  testing::UnitTest::GetInstance()->listeners().Append(new EveryProcessEndsWithItsTest);
  return true;
}

inline const bool guarded = StartGuardian();

}  // namespace process_guard
