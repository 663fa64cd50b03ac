// The headless run of the built program: key scripts from a file or standard
// input, the reports, script errors and exit statuses.
#include <gtest/gtest.h>

#include "tests/headless_run.h"
#include "tests/run_binary.h"

// Drives the program through its command line and judges it by exit status, standard output,
// standard error and the screenshot it leaves. Output is either cut into reports by SplitReports
// or compared as raw text, where blank lines count. In this first test the run fed from standard
// input supplies the expected bytes for the run fed from a file.
TEST(HeadlessProgram, ReadsTheScriptFromStandardInputOrAFile) {
  const ProcessResult fromInput = RunBinary({"--headless"}, "\n");
  EXPECT_EQ(fromInput.status, 0);
  const auto reports = SplitReports(fromInput.out);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].header, "screen mode=320 cursor=20,26 insert=off beeps=2 state=waiting");

  const std::string path = TemporaryPath("keys.txt");
  WriteWholeFile(path, "\n");
  const ProcessResult fromFile = RunBinary({"--headless", "--keys", path});
  EXPECT_EQ(fromFile.status, 0);
  EXPECT_EQ(fromFile.out, fromInput.out);
}

TEST(HeadlessProgram, ConsecutiveReportsAreSeparatedByOneEmptyLine) {
  const ProcessResult result = RunBinary({"--headless", "--trace"}, "\n4\n\n");
  EXPECT_EQ(result.status, 0);
  // A row's closing bar, one empty line, then the next header. The search for three newlines rules
  // out a wider gap anywhere, and the last check rules out an empty line after the final report.
  const std::string firstEnd = std::string("|\n\nscreen mode=320 cursor=20,26");
  EXPECT_NE(result.out.find(firstEnd), std::string::npos);
  EXPECT_EQ(result.out.find("\n\n\n"), std::string::npos);
  EXPECT_EQ(result.out.substr(result.out.size() - 2), "|\n");
}

TEST(HeadlessProgram, BadScriptsAreRefusedBeforeAnythingRuns) {
  const std::string path = TemporaryPath("bad.keys");
  WriteWholeFile(path, "\n<Foo>\n");
  const ProcessResult result = RunBinary({"--headless", "--keys", path});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find(path + ":2:1:"), std::string::npos) << result.err;

  // A directory exists but cannot be read as a file, yet it must give the same message as a
  // missing path.
  for (const std::string& unreadable : {path + ".missing", std::string("/tmp")}) {
    SCOPED_TRACE(unreadable);
    const ProcessResult result = RunBinary({"--headless", "--keys", unreadable});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "voltaquintessence: cannot read the key script '" + unreadable + "'\n");
  }
}

TEST(HeadlessProgram, TheScreenshotIsWrittenAtTheEnd) {
  const std::string path = TemporaryPath("shot.pbm");
  const ProcessResult result = RunBinary({"--headless", "--screenshot", path}, "");
  EXPECT_EQ(result.status, 0);
  const std::string image = ReadWholeFile(path);
  EXPECT_EQ(image.substr(0, 11), "P1\n320 200\n");
}
