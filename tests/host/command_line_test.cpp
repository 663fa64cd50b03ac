// The command line, as the built program answers it.
#include "host/command_line.h"

#include <gtest/gtest.h>

#include "tests/run_binary.h"

// The help text is searched for its usage line because it holds more than that, while the version
// output is compared whole.
TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
  const ProcessResult help = RunBinary({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: voltaquintessence [--printer DEST] [--window]"), std::string::npos);
  EXPECT_EQ(help.err, "");
  const ProcessResult version = RunBinary({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "voltaquintessence 1.0\n");
}

// A refusal leaves standard output empty, so a caller reading it never takes an error for an
// answer.
TEST(CommandLine, ProblemsGiveOneLineTheUsageAndStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    std::string problem;
  };
  // Each row holds the words after the program name and the problem without its prefix. The row
  // with both host options stands outside the condition below, so that clash is reported even by a
  // build without the window host.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--printer"}, "option '--printer' needs an argument"},
      {{"--headless", "--keys"}, "option '--keys' needs an argument"},
      // An option name where the value should stand means the value was left
      // out; taken as a file name, it would run the terminal host instead.
      {{"--printer", "--headless"}, "option '--printer' needs an argument"},
      {{"--headless", "--keys", "--trace"}, "option '--keys' needs an argument"},
      {{"--headless", "--trace", "--trace"}, "option '--trace' given twice"},
      {{"--trace"}, "'--trace' needs '--headless'"},
      {{"--keys", "k"}, "'--keys' needs '--headless'"},
      {{"--screenshot", "s.png"}, "'--screenshot' needs '--headless'"},
      {{"--headless", "--window"}, "'--headless' and '--window' cannot be used together"},
      {{"--help", "--headless"}, "'--help' and '--version' stand alone"},
      {{"--headless", "--screenshot", "shot.jpg"}, "the screenshot file must end in .png or .pbm"},
#if !VOLTAQ_HAS_WINDOW_HOST
      {{"--window"}, "this build has no window host ('--window')"},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const ProcessResult result = RunBinary(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // Usage() comes from the code linked into this test, so the binary has to be built from the
    // same sources for the texts to match.
    EXPECT_EQ(result.err, "voltaquintessence: " + c.problem + "\n" + Usage());
  }
}

TEST(CommandLine, HeadlessOptionsAreTaken) {
  // Calls the parser directly, so the values can be checked without starting a host or opening the
  // files named here.
  const auto parsed = ParseCommandLine({"--headless", "--keys", "k.txt", "--trace", "--screenshot", "s.pbm",
                                        "--printer", "/tmp/p"});
  // Has to be fatal, since std::get throws when the variant holds the other alternative.
  ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed));
  const CommandLine& line = std::get<CommandLine>(parsed);
  EXPECT_EQ(line.run, CommandLine::Run::Headless);
  EXPECT_EQ(line.keysPath, "k.txt");
  EXPECT_TRUE(line.trace);
  EXPECT_EQ(line.screenshotPath, "s.pbm");
  EXPECT_EQ(line.printer, "/tmp/p");
}
