// The program's command line: how the screen, keys and printer are reached.
#pragma once

#include <string>
#include <variant>
#include <vector>

struct CommandLine {
  enum class Run { Terminal, Window, Headless, Help, Version };
  Run run = Run::Terminal;
  std::string printer;     // --printer DEST; empty: the default print queue
  std::string keysPath;    // --keys FILE; empty: standard input
  bool trace = false;
  std::string screenshotPath;
};

struct CommandLineError {
  std::string problem;  // one line, e.g. "unknown option '--foo'"
};

std::variant<CommandLine, CommandLineError> ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text, ending with a newline.
std::string Usage();
