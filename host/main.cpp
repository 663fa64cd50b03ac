// Start of the program: reads the command line and hands the run to a host.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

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

int Headless(const CommandLine& line, Printer& printer) {
  std::string script;
  if (line.keysPath.empty()) {
    script.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::ifstream file(line.keysPath, std::ios::binary);
    if (!file) {
      std::cerr << "voltaquintessence: cannot read the key script '" << line.keysPath << "'\n";
      return kBadUsage;
    }
    script.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  auto parsed = ParseKeyScript(script);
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
    case CommandLine::Run::Window:
      return Refuse("this build has no window host ('--window')");
    case CommandLine::Run::Headless:
      return Headless(line, *printer);
    case CommandLine::Run::Terminal:
      break;
  }
  return RunInTerminal([&](Console& console) {
    console.AttachPrinter(*printer);
    return RunProgram(console);
  });
}
