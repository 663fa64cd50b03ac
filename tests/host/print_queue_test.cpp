// The default print queue as the printer, against a private CUPS server of
// the test's own: a raw queue whose device is a socket printer on loopback
// that keeps every job it receives, so that the bytes can be checked exactly.
//
// What makes it work (CUPS 2.4):
//  - the server lives in a fresh folder R and listens only on R/cups.sock;
//    clients find it through CUPS_SERVER, and CUPS_SERVERROOT and HOME point
//    into R so that no client configuration of the machine is read;
//  - the backend runs as the lp user, so R must be searchable (0711) and
//    R/tmp and R/out belong to the lp group;
//  - the queue is made raw (`lpadmin -m raw`), so that lp's fixed arguments
//    need no `-o raw` and the job reaches the socket byte for byte. A raw job
//    to a `file:` device would be dropped, hence the socket printer.
#include "host/printer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/host/printed_table.h"
#include "tests/run_binary.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sets (or with nullopt, removes) an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) previous_ = old;
    Apply(name_, value);
  }
  ~ScopedEnvironment() { Apply(name_, previous_); }

  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Starts a program with its output in a file; returns its pid or -1.
pid_t Start(const std::vector<std::string>& command, const std::string& outputPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for `pid` for at most `limit`, then kills it. Returns the exit status,
// or -1 when it had to be killed.
int AwaitExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(10ms);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct CommandResult {
  int status = -1;
  std::string output;  // standard output and error together
};

CommandResult RunCommand(const std::vector<std::string>& command) {
  const std::string outputPath = TemporaryPath("command.out");
  CommandResult result;
  const pid_t pid = Start(command, outputPath);
  if (pid < 0) return result;
  result.status = AwaitExit(pid, 20s);
  result.output = ReadWholeFile(outputPath);
  return result;
}

std::string FindProgram(const std::string& name) {
  std::string path = getenv("PATH") ? getenv("PATH") : "";
  path += ":/usr/sbin:/sbin";  // cupsd and lpadmin live there
  std::istringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// A network printer on 127.0.0.1 that keeps what each connection sent, one
// connection per job.
class SocketPrinter {
 public:
  SocketPrinter() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 4) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~SocketPrinter() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) close(listener_);
  }

  int port() const { return port_; }

  std::size_t JobCount() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
  }

  // The job with this index (from 0), once it has arrived in full.
  std::optional<std::string> AwaitJob(std::size_t index, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, limit, [&] { return jobs_.size() > index; })) return std::nullopt;
    return jobs_[index];
  }

 private:
  // Bounded waits throughout, so that the destructor is never kept waiting.
  bool AwaitReadable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    while (!stop_)
      if (poll(&entry, 1, 100) > 0) return true;
    return false;
  }

  void Serve() {
    while (AwaitReadable(listener_)) {
      const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::string job;
      char chunk[4096];
      ssize_t got = 0;
      while (AwaitReadable(connection) && (got = read(connection, chunk, sizeof chunk)) > 0)
        job.append(chunk, static_cast<std::size_t>(got));
      close(connection);
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      arrived_.notify_all();
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::string> jobs_;
};

std::string QueueOutputOf(const std::string& lpstat) {
  return RunCommand({lpstat, "-o"}).output;
}

}  // namespace

class PrintQueue : public ::testing::Test {
 protected:
  // What the clients (lp, lpstat, lpadmin) take from the environment; set for
  // the whole test program and given back at its end.
  static constexpr const char* kClientEnvironment[] = {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME", "LPDEST", "PRINTER"};

  static void SetUpTestSuite() {
    const std::string cupsd = FindProgram("cupsd");
    lpadmin_ = FindProgram("lpadmin");
    lpstat_ = FindProgram("lpstat");
    if (cupsd.empty() || lpadmin_.empty() || lpstat_.empty() || FindProgram("lp").empty()) {
      skipReason_ = "CUPS is not installed (cupsd, lpadmin, lpstat, lp)";
      return;
    }
    if (geteuid() != 0) {
      skipReason_ = "the private print server needs root (its backends run as the lp user)";
      return;
    }
    problem_ = StartServer(cupsd);
  }

  static void TearDownTestSuite() {
    if (cupsdPid_ > 0) {
      kill(cupsdPid_, SIGTERM);
      AwaitExit(cupsdPid_, 10s);
      cupsdPid_ = -1;
    }
    socketPrinter_.reset();
    for (const char* name : kClientEnvironment) ScopedEnvironment::Apply(name, saved_[name]);
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_EQ(problem_, "");
  }

  // The job with this index, with the server's log when it does not come.
  static std::string AwaitJob(std::size_t index) {
    const auto job = socketPrinter_->AwaitJob(index, 30s);
    if (!job) ADD_FAILURE() << "no job " << index << " arrived; the server's log:\n" << ReadWholeFile(root_ + "/log/error_log");
    return job.value_or("");
  }

  // Waits until the server holds no job, so that a count of jobs is final.
  static void AwaitIdleQueue() {
    const auto deadline = Clock::now() + 20s;
    while (QueueOutputOf(lpstat_) != "") {
      ASSERT_LT(Clock::now(), deadline) << "jobs left in the queue:\n" << QueueOutputOf(lpstat_);
      std::this_thread::sleep_for(50ms);
    }
  }

  static std::unique_ptr<SocketPrinter> socketPrinter_;
  static std::string root_;

 private:
  static std::string StartServer(const std::string& cupsd) {
    for (const char* name : kClientEnvironment)
      if (const char* value = getenv(name)) saved_[name] = value;
    char pattern[] = "/tmp/voltaq-cups-XXXXXX";
    if (!mkdtemp(pattern)) return "cannot make a folder for the server";
    root_ = pattern;
    for (const char* folder : {"etc", "spool", "cache", "state", "log", "out", "tmp", "client"})
      std::filesystem::create_directory(root_ + "/" + folder);
    const group* lp = getgrnam("lp");
    if (!lp) return "there is no lp group";
    chmod(root_.c_str(), 0711);
    chown((root_ + "/out").c_str(), 0, lp->gr_gid);
    chown((root_ + "/tmp").c_str(), 0, lp->gr_gid);
    chmod((root_ + "/out").c_str(), 0775);
    chmod((root_ + "/tmp").c_str(), 01770);

    WriteWholeFile(root_ + "/etc/cups-files.conf",
                   "ServerRoot " + root_ + "/etc\n"
                   "RequestRoot " + root_ + "/spool\n"
                   "CacheDir " + root_ + "/cache\n"
                   "StateDir " + root_ + "/state\n"
                   "TempDir " + root_ + "/tmp\n"
                   "AccessLog " + root_ + "/log/access_log\n"
                   "ErrorLog " + root_ + "/log/error_log\n"
                   "PageLog " + root_ + "/log/page_log\n"
                   "Printcap " + root_ + "/printcap\n"
                   "ServerBin /usr/lib/cups\n"
                   "DataDir /usr/share/cups\n");
    WriteWholeFile(root_ + "/etc/cupsd.conf",
                   "Listen " + root_ + "/cups.sock\n"
                   "Browsing No\n"
                   "WebInterface No\n"
                   "LogLevel info\n"
                   "<Location />\n  Order allow,deny\n  Allow localhost\n</Location>\n"
                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    cupsdPid_ = Start({cupsd, "-f", "-c", root_ + "/etc/cupsd.conf", "-s", root_ + "/etc/cups-files.conf"},
                      root_ + "/log/cupsd.out");
    if (cupsdPid_ < 0) return "cupsd did not start";

    ScopedEnvironment::Apply("CUPS_SERVER", root_ + "/cups.sock");
    ScopedEnvironment::Apply("CUPS_SERVERROOT", root_ + "/client");
    ScopedEnvironment::Apply("HOME", root_ + "/client");
    // The queue made default below is the one every job goes to.
    ScopedEnvironment::Apply("LPDEST", std::nullopt);
    ScopedEnvironment::Apply("PRINTER", std::nullopt);
    const auto deadline = Clock::now() + 10s;
    while (RunCommand({lpstat_, "-r"}).output != "scheduler is running\n") {
      if (Clock::now() >= deadline) return "cupsd does not answer:\n" + ReadWholeFile(root_ + "/log/cupsd.out");
      std::this_thread::sleep_for(50ms);
    }

    socketPrinter_ = std::make_unique<SocketPrinter>();
    if (socketPrinter_->port() == 0) return "no socket printer";
    const std::string device = "socket://127.0.0.1:" + std::to_string(socketPrinter_->port());
    const CommandResult added = RunCommand({lpadmin_, "-p", "rawq", "-E", "-v", device, "-m", "raw"});
    if (added.status != 0) return "lpadmin -p: " + added.output;
    const CommandResult madeDefault = RunCommand({lpadmin_, "-d", "rawq"});
    if (madeDefault.status != 0) return "lpadmin -d: " + madeDefault.output;
    return "";
  }

  static inline std::string skipReason_;
  static inline std::string problem_;
  static inline std::string lpadmin_;
  static inline std::string lpstat_;
  static inline pid_t cupsdPid_ = -1;
  static inline std::map<std::string, std::optional<std::string>> saved_;
};

std::unique_ptr<SocketPrinter> PrintQueue::socketPrinter_;
std::string PrintQueue::root_;

TEST_F(PrintQueue, TheProgramsTableArrivesOnceByteForByte) {
  const std::size_t before = socketPrinter_->JobCount();
  const ProcessResult result = RunBinary({"--headless"}, kPrintTheTable);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // Nothing of lp's in the screen report.
  EXPECT_EQ(result.out.rfind("screen mode=320", 0), 0u) << result.out;
  EXPECT_EQ(AwaitJob(before), PrintedTable());
  AwaitIdleQueue();
  EXPECT_EQ(socketPrinter_->JobCount(), before + 1);
}

TEST_F(PrintQueue, EachEndedJobIsOneJobAndUnendedBytesAreNeverSent) {
  const std::size_t before = socketPrinter_->JobCount();
  {
    auto printer = MakeQueuePrinter();
    printer->Send("first\r\n");
    printer->Send("job\r\n");
    printer->EndJob();
    printer->EndJob();  // nothing since the last one: no empty job
    printer->Send("second\r\n");
    printer->EndJob();
    printer->Send("never ended\r\n");
  }
  // A job of its own after the destroyed printer: the queue keeps order, so
  // unended bytes that were sent after all would arrive before it.
  auto later = MakeQueuePrinter();
  later->Send("third\r\n");
  later->EndJob();

  EXPECT_EQ(AwaitJob(before), "first\r\njob\r\n");
  EXPECT_EQ(AwaitJob(before + 1), "second\r\n");
  EXPECT_EQ(AwaitJob(before + 2), "third\r\n");
  AwaitIdleQueue();
  EXPECT_EQ(socketPrinter_->JobCount(), before + 3);
}

TEST_F(PrintQueue, NoDefaultDestinationEndsThroughTheFatalReport) {
  // Where no server answers, lp finds no default destination and exits 1.
  ScopedEnvironment nowhere("CUPS_SERVER", root_ + "/nobody-listens.sock");
  const std::size_t before = socketPrinter_->JobCount();
  const ProcessResult result = RunBinary({"--headless", "--trace"}, std::string(kPrintTheTable) + "x");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("|Device I/O error in module VOLTAQ"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("|Hit any key to return to system"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("state=ended code=1"), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("No default destination"), std::string::npos) << "lp's message reached the screen";
  // lp's own words, once the report is over.
  EXPECT_EQ(result.err, "voltaquintessence: printing failed: lp: Error - No default destination.\n");
  EXPECT_EQ(socketPrinter_->JobCount(), before);
}

// Needs no server: lp itself is not there.
TEST(QueuePrinter, WithoutLpTheDeviceIsUnavailable) {
  const std::string emptyFolder = TemporaryPath("");
  ScopedEnvironment noLp("PATH", emptyFolder);
  auto printer = MakeQueuePrinter();
  printer->EndJob();  // nothing to print starts nothing, so cannot fail
  printer->Send("line\r\n");
  try {
    printer->EndJob();
    ADD_FAILURE() << "no failure";
  } catch (const PrinterFailure& failure) {
    EXPECT_EQ(failure.message, "Device unavailable");
  }
}
