// Start of the program: reads the command line and hands the run to a host.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "app/page_loop.h"
#include "host/command_line.h"
#include "host/headless_host.h"
#include "host/key_script.h"
#include "host/printer.h"
#include "host/terminal_host.h"

namespace {

constexpr int kBadUsage = 2;

int Refuse(const std::string& problem) {
  std::cerr << "voltaquintessence: " << problem << '\n' << Usage();
  return kBadUsage;
}

// The whole key script, or nothing when it cannot be read.
std::optional<std::string> ReadKeyScript(const std::string& path) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (!path.empty()) {
    file.open(path, std::ios::binary);
    if (!file) return std::nullopt;
    in = &file;
  }
  try {
    return std::string(std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return std::nullopt;  // e.g. a directory, which opens but cannot be read
  }
}

int Headless(const CommandLine& line, Printer& printer) {
  const std::optional<std::string> script = ReadKeyScript(line.keysPath);
  if (!script) {
    std::cerr << "voltaquintessence: cannot read the key script '"
              << (line.keysPath.empty() ? "standard input" : line.keysPath) << "'\n";
    return kBadUsage;
  }
  auto parsed = ParseKeyScript(*script);
  if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
    std::cerr << "voltaquintessence: " << (line.keysPath.empty() ? "standard input" : line.keysPath) << ":"
              << error->line << ":" << error->column << ": " << error->message << '\n';
    return kBadUsage;
  }
  HeadlessOptions options;
  options.trace = line.trace;
  options.screenshotPath = line.screenshotPath;
  options.printer = &printer;
  return RunHeadless(std::get<std::vector<Key>>(std::move(parsed)), options, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* error = std::get_if<CommandLineError>(&parsed)) return Refuse(error->problem);
  const CommandLine& line = std::get<CommandLine>(parsed);
  // Opened at the first printed line, closed when the program ends.
  const std::unique_ptr<DevicePrinter> printer = MakePrinter(line.printer);
  // The cause of a printer failure, told once the terminal is given back.
  const auto told = [&](int status) {
    TellFailureCause(*printer, std::cerr);
    return status;
  };
  switch (line.run) {
    case CommandLine::Run::Help:
      return WriteToStandardOutput(HelpText());
    case CommandLine::Run::Version:
      return WriteToStandardOutput(VersionText());
    case CommandLine::Run::Window:
      return Refuse("this build has no window host ('--window')");
    case CommandLine::Run::Headless:
      return told(Headless(line, *printer));
    case CommandLine::Run::Terminal:
      break;
  }
  std::string problem;
  std::unique_ptr<Host> terminal = OpenTerminal(problem);
  if (!terminal) {
    std::cerr << "voltaquintessence: " << problem << '\n';
    return exit_status::kKeyboardGone;
  }
  try {
    const int status = RunProgram(*terminal, printer.get());
    terminal.reset();
    return told(status);
  } catch (...) {
    // Give the terminal back before anything reports the failure.
    terminal.reset();
    throw;
  }
}
