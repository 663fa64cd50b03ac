// How a headless run ends when its script or its reports fail: the status,
// the message, and what was already written.
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "tests/headless_run.h"
#include "tests/run_binary.h"

namespace {

// An output that takes `room` bytes and then fails, like a disk that fills
// during a run.
class FillingOutput : public std::streambuf {
 public:
  explicit FillingOutput(std::size_t room) : room_(room) {}
  const std::string& taken() const { return taken_; }

 protected:
  int_type overflow(int_type c) override {
    if (taken_.size() >= room_) {
      errno = ENOSPC;
      return traits_type::eof();
    }
    taken_ += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
  std::string taken_;
};

// A script that gives its keys and then cannot be read any more.
class FailingKeys : public KeySource {
 public:
  explicit FailingKeys(std::string_view keys) : keys_(keys) {}
  Next NextKey() override {
    Next next = keys_.NextKey();
    if (std::holds_alternative<End>(next)) return Unreadable{EIO};
    return next;
  }

 private:
  KeysFromText keys_;
};

struct Ending {
  int status;
  std::string errors;
  bool screenshot;
};

Ending RunTraced(std::unique_ptr<KeySource> keys, std::ostream& reports, const std::string& scriptName = "keys.txt") {
  HeadlessOptions options;
  options.trace = true;
  options.scriptName = scriptName;
  const TemporaryFolder folder;
  options.screenshotPath = folder.File("end.pbm");
  testing::internal::CaptureStderr();
  const int status = RunHeadless(std::move(keys), options, reports);
  return {status, testing::internal::GetCapturedStderr(), !ReadWholeFile(options.screenshotPath).empty()};
}

}  // namespace

TEST(HeadlessRun, ABadKeyEndsTheRunWhereItStands) {
  std::ostringstream reports;
  const Ending ending = RunTraced(std::make_unique<KeysFromText>("\n4\n<Foo>\n"), reports);
  EXPECT_EQ(ending.status, 2);
  EXPECT_EQ(ending.errors, "voltaquintessence: keys.txt:3:1: unknown key name \"<Foo>\"\n");
  // The title, the main menu and the closing screen were reported; nothing after.
  const auto written = SplitReports(reports.str());
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[2].header, "screen mode=320 cursor=23,33 insert=off beeps=3 state=waiting");
  EXPECT_FALSE(ending.screenshot) << "nothing further is run";
}

TEST(HeadlessRun, AScriptThatCannotBeReadEndsTheRun) {
  std::ostringstream reports;
  const Ending ending = RunTraced(std::make_unique<FailingKeys>("\n"), reports, "standard input");
  EXPECT_EQ(ending.status, 2);
  EXPECT_EQ(ending.errors, "voltaquintessence: cannot read the key script 'standard input'\n");
  EXPECT_EQ(SplitReports(reports.str()).size(), 2u);
  EXPECT_FALSE(ending.screenshot);
}

// Wherever the output fills (in the first report, in the middle of a row,
// just before the final report), the run fails at once with status 1.
TEST(HeadlessRun, AReportCutShortFailsTheRun) {
  const std::string script = "\n4\n\n";
  std::ostringstream whole;
  HeadlessOptions options;
  options.trace = true;
  ASSERT_EQ(RunHeadless(std::make_unique<KeysFromText>(script), options, whole), 0);
  const std::size_t full = whole.str().size();
  for (const std::size_t room : {std::size_t{0}, std::size_t{500}, full / 2, full - 1}) {
    SCOPED_TRACE(room);
    FillingOutput output(room);
    std::ostream reports(&output);
    const Ending ending = RunTraced(std::make_unique<KeysFromText>(script), reports);
    EXPECT_EQ(ending.status, 1);
    EXPECT_EQ(ending.errors, "voltaquintessence: cannot write the screen report: No space left on device\n");
    EXPECT_EQ(output.taken(), whole.str().substr(0, room));
    EXPECT_FALSE(ending.screenshot);
  }
}
