// Test support: a private CUPS print server of the test's own, and the small
// process helpers that drive it and its clients.
//
// What makes it work (CUPS 2.4):
//  - the server lives in a fresh folder R and listens only on R/cups.sock;
//    clients find it through CUPS_SERVER, and CUPS_SERVERROOT and HOME point
//    into R so that no client configuration of the machine is read;
//  - the backends run as the lp user, so R must be searchable (0711) and
//    R/tmp and R/out belong to the lp group;
//  - `FileDevice Yes`, so that a queue may print into a file under R/out.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/run_binary.h"

// Sets (or with nullopt, removes) an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) previous_ = old;
    Apply(name_, value);
  }
  ~ScopedEnvironment() { Apply(name_, previous_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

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

// Starts a program with its output and errors in a file; returns its pid or -1.
inline pid_t StartProgram(const std::vector<std::string>& command, const std::string& outputPath) {
  return StartProcess(command, {Stream::ReadFrom("/dev/null"), Stream::WriteTo(outputPath), Stream::SameAsOutput(), {}});
}

struct CommandResult {
  int status = -1;
  std::string output;  // standard output and error together
};

inline CommandResult RunCommand(const std::vector<std::string>& command) {
  const TemporaryFolder folder;
  const std::string outputPath = folder.File("command.out");
  CommandResult result;
  const pid_t pid = StartProgram(command, outputPath);
  if (pid < 0) return result;
  result.status = WaitForExitWithin(pid, std::chrono::seconds(20));
  result.output = ReadWholeFile(outputPath);
  return result;
}

// The path of an installed program (the sbin folders included, where cupsd
// and lpadmin live), or "".
inline std::string FindInstalledProgram(const std::string& name) {
  std::string path = getenv("PATH") ? getenv("PATH") : "";
  path += ":/usr/sbin:/sbin:/usr/bin:/bin";
  std::istringstream folders(path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = folder + "/" + name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// The server, started by Start and stopped (folder and all) when destroyed.
// While it runs, the clients of this process and its children (lp, lpstat,
// lpadmin, the program under test) reach it and nothing else: the client
// variables are set for the whole process and given back at the end.
class PrintServer {
 public:
  PrintServer() = default;
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;
  ~PrintServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      WaitForExitWithin(pid_, std::chrono::seconds(10));
    }
    for (const auto& [name, value] : saved_) ScopedEnvironment::Apply(name, value);
  }

  // Why the server cannot be had here (not installed, not root), or "".
  static std::string SkipReason() {
    for (const char* program : {"cupsd", "lpadmin", "lpstat", "lp"})
      if (FindInstalledProgram(program).empty()) return "CUPS is not installed (cupsd, lpadmin, lpstat, lp)";
    if (geteuid() != 0) return "the private print server needs root (its backends run as the lp user)";
    return "";
  }

  // Starts the server and waits until it answers. Returns what went wrong, or "".
  std::string Start() {
    for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME", "LPDEST", "PRINTER"})
      saved_[name] = getenv(name) ? std::optional<std::string>(getenv(name)) : std::nullopt;
    // In /tmp whatever TMPDIR says: the lp user must reach it.
    folder_.emplace("/tmp");
    root_ = folder_->path();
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
                   "DataDir /usr/share/cups\n"
                   "FileDevice Yes\n");
    WriteWholeFile(root_ + "/etc/cupsd.conf",
                   "Listen " + root_ + "/cups.sock\n"
                   "Browsing No\n"
                   "WebInterface No\n"
                   "LogLevel info\n"
                   "<Location />\n  Order allow,deny\n  Allow localhost\n</Location>\n"
                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    pid_ = StartProgram({FindInstalledProgram("cupsd"), "-f", "-c", root_ + "/etc/cupsd.conf", "-s",
                         root_ + "/etc/cups-files.conf"},
                        root_ + "/log/cupsd.out");
    if (pid_ < 0) return "cupsd did not start";

    ScopedEnvironment::Apply("CUPS_SERVER", root_ + "/cups.sock");
    ScopedEnvironment::Apply("CUPS_SERVERROOT", root_ + "/client");
    ScopedEnvironment::Apply("HOME", root_ + "/client");
    // Each test names the queue it wants; none is taken from the machine.
    ScopedEnvironment::Apply("LPDEST", std::nullopt);
    ScopedEnvironment::Apply("PRINTER", std::nullopt);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (RunCommand({FindInstalledProgram("lpstat"), "-r"}).output != "scheduler is running\n") {
      if (std::chrono::steady_clock::now() >= deadline)
        return "cupsd does not answer:\n" + ReadWholeFile(root_ + "/log/cupsd.out");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }

  // Runs lpadmin with these arguments. Returns what went wrong, or "".
  std::string Admin(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command{FindInstalledProgram("lpadmin")};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const CommandResult result = RunCommand(command);
    if (result.status == 0) return "";
    std::string line = "lpadmin";
    for (const std::string& argument : arguments) line += " " + argument;
    return line + ": " + result.output;
  }

  // The jobs the server still holds, as `lpstat -o` lists them.
  std::string HeldJobs() const { return RunCommand({FindInstalledProgram("lpstat"), "-o"}).output; }

  // Waits until the server holds no job. Returns whether it came to that.
  bool AwaitIdle(std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (HeldJobs() != "") {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  std::string Log() const { return ReadWholeFile(root_ + "/log/error_log"); }
  const std::string& root() const { return root_; }

 private:
  std::optional<TemporaryFolder> folder_;
  std::string root_;
  pid_t pid_ = -1;
  std::map<std::string, std::optional<std::string>> saved_;
};
