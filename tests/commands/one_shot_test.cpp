// The commands as one: their names, help COMMAND and COMMAND --help, and
// refusals that name the command.
#include "commands/one_shot.h"

#include <gtest/gtest.h>

#include "tests/commands/command_run.h"

TEST(OneShot, NamesOfTheCommands) {
  for (const char* name : {"bands", "colours", "colors", "smd", "series", "ohms", "help"}) EXPECT_TRUE(IsCommandName(name)) << name;
  for (const char* name : {"", "band", "Bands", "--help", "colour", "ohm"}) EXPECT_FALSE(IsCommandName(name)) << name;
  EXPECT_EQ(std::vector<std::string_view>(CommandNames().begin(), CommandNames().end()),
            (std::vector<std::string_view>{"bands", "colours", "smd", "series", "ohms"}));
}

TEST(OneShot, HelpOfEachCommandWithAnsweredExamples) {
  const CommandAnswer overview = RunLine("help");
  EXPECT_EQ(overview.status, 0);
  for (const std::string_view name : CommandNames()) {
    SCOPED_TRACE(name);
    EXPECT_NE(overview.output.find("  " + std::string(name) + " "), std::string::npos);
    const CommandAnswer help = RunLine("help " + std::string(name));
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("usage: voltaquintessence " + std::string(name) + " "));
    EXPECT_NE(help.output.find("--json"), std::string::npos);
    EXPECT_NE(help.output.find("\nExamples:\n  $ voltaquintessence " + std::string(name)), std::string::npos);
    EXPECT_EQ(help.output.find(": give"), std::string::npos);  // every example is answered
    EXPECT_EQ(RunLine(std::string(name) + " --help").output, help.output);
    EXPECT_EQ(RunLine(std::string(name) + " 4k7 --json --help").output, help.output);
    std::istringstream lines(help.output);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  }
  EXPECT_EQ(RunLine("help colors").output, RunLine("help colours").output);
  EXPECT_NE(RunLine("help ohms", CharacterSet::Other).output.find("resistance 250 ohm"), std::string::npos);
}

TEST(OneShot, RefusalsNameTheCommand) {
  const std::pair<const char*, const char*> rows[] = {
      {"help nothing", "help: 'nothing' is not a command: the commands are bands, colours, smd, series and ohms"},
      {"help bands smd", "help: give one command"},
      {"bands --colour red", "bands: unknown option '--colour'"},
      {"colors 4k7 --tol", "colours: option '--tolerance' needs a value (--tolerance PERCENT)"},
      {"smd 96G", "smd: '96G' is not an SMD code"},
  };
  for (const auto& [line, problem] : rows) ExpectRefused(line, problem);
}
