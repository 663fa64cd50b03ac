// The recorded sessions of tests/sessions: every build of the program gives
// for their key scripts the same reports, printed bytes and final screen,
// byte for byte, as the build that recorded them (tools/record-sessions.sh).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/run_binary.h"

namespace {

std::vector<std::filesystem::path> SessionScripts() {
  std::vector<std::filesystem::path> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(VOLTAQ_SOURCE_DIR "/tests/sessions"))
    if (entry.path().extension() == ".keys") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

std::string Recorded(const std::filesystem::path& script, const char* extension) {
  std::filesystem::path path = script;
  path.replace_extension(extension);
  return std::filesystem::exists(path) ? ReadWholeFile(path) : "";
}

}  // namespace

TEST(RecordedSessions, ReportsPrintoutsAndScreensAreUnchanged) {
  const auto scripts = SessionScripts();
  ASSERT_FALSE(scripts.empty());
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.filename().string());
    const TemporaryFolder folder;
    const std::string printed = folder.File("printed");
    const std::string screen = folder.File("screen.pbm");
    const ProcessResult run = RunBinary(
        {"--headless", "--trace", "--keys", script, "--printer", printed, "--screenshot", screen});
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out + "status " + std::to_string(run.status) + "\n", Recorded(script, ".reports"));
    EXPECT_EQ(ReadWholeFile(printed), Recorded(script, ".printed"));
    // Compared whole rather than printed: a differing screen says where to look.
    EXPECT_TRUE(ReadWholeFile(screen) == Recorded(script, ".pbm")) << "the final screen differs: " << screen;
  }
}
