// Test support: runs the built program as a separate process with arguments
// and standard input, and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

#include "tests/process.h"

inline std::vector<std::string> BinaryCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{VOLTAQ_BINARY};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

inline ProcessResult RunBinary(const std::vector<std::string>& arguments, const std::string& input = "") {
  return RunProcess(BinaryCommand(arguments), input);
}
