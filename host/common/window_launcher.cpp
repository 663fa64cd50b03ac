#include "host/common/window_launcher.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/common/messages.h"

#ifndef VOLTAQ_WINDOW_PROGRAM_NAME
#error "the build names the window program (VOLTAQ_WINDOW_PROGRAM_NAME)"
#endif
#ifndef VOLTAQ_WINDOW_PACKAGE_NAME
#error "the build names the package that installs the window program (VOLTAQ_WINDOW_PACKAGE_NAME)"
#endif
#ifndef VOLTAQ_WINDOW_PROGRAM_FROM_BINDIR
#error "the build says where the window program is installed (VOLTAQ_WINDOW_PROGRAM_FROM_BINDIR)"
#endif

namespace {

constexpr int kWindowCannotOpen = 2;

// The directory this program was started from, as the kernel knows it (not
// argv[0], which the caller chooses), or "" when it cannot be told.
std::string OwnDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "";
  path.resize(static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return path.substr(0, slash == 0 ? 1 : slash);
}

// Where the window program may be, given the directory of this program: its
// own directory (a build folder), then the installed place.
//   WindowProgramCandidates("/usr/bin")
//     -> {"/usr/bin/voltaquintessence-window",
//         "/usr/bin/../libexec/voltaquintessence/voltaquintessence-window"}
std::vector<std::string> WindowProgramCandidates(const std::string& programDirectory) {
  const std::string name = VOLTAQ_WINDOW_PROGRAM_NAME;
  return {programDirectory + "/" + name, programDirectory + "/" + VOLTAQ_WINDOW_PROGRAM_FROM_BINDIR + "/" + name};
}

}  // namespace

int RunWindowProgram(char** argv) {
  const std::string directory = OwnDirectory();
  if (directory.empty()) {
    TellUser(std::string("cannot find the window program: ") + strerror(errno));
    return kWindowCannotOpen;
  }
  const std::vector<std::string> candidates = WindowProgramCandidates(directory);
  std::string tried;
  int error = ENOENT;
  for (const std::string& candidate : candidates) {
    execv(candidate.c_str(), argv);
    // A program that is there but cannot run says more than one not found.
    if (errno != ENOENT) {
      error = errno;
      tried = candidate;
    }
  }
  // Found nowhere: the terminal program is installed without the window,
  // which a package of its own brings.
  if (tried.empty()) {
    const std::string installed = std::filesystem::path(candidates.back()).lexically_normal().string();
    TellUser("'--window' needs the window program, which is not installed (" + installed +
             "): install the package " VOLTAQ_WINDOW_PACKAGE_NAME);
    return kWindowCannotOpen;
  }
  TellUser("cannot start the window program " + tried + ": " + strerror(error));
  return kWindowCannotOpen;
}
