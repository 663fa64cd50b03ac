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
#if VOLTAQ_HAS_WINDOW_HOST
#include "host/window_host.h"
#endif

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
  const std::unique_ptr<Printer> printer = MakePrinter(line.printer);
  switch (line.run) {
    case CommandLine::Run::Help:
      std::cout << "Voltaquintessence: resistor colour codes and Ohm's law for the electronics hobbyist.\n\n"
                << Usage();
      return 0;
    case CommandLine::Run::Version:
      std::cout << "voltaquintessence 1.0\n";
      return 0;
    case CommandLine::Run::Window: {
#if VOLTAQ_HAS_WINDOW_HOST
      std::string problem;
      const std::unique_ptr<Host> window = OpenWindow(problem);
      if (!window) {
        std::cerr << "voltaquintessence: " << problem << '\n';
        return kBadUsage;
      }
      return RunProgram(*window, printer.get());
#else
      return Refuse("this build has no window host ('--window')");
#endif
    }
    case CommandLine::Run::Headless:
      return Headless(line, *printer);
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
    return RunProgram(*terminal, printer.get());
  } catch (...) {
    // Give the terminal back before anything reports the failure.
    terminal.reset();
    throw;
  }
}
