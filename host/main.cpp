// Start of the program: reads the command line and hands the run to a host.
// No <iostream>: its start-up work (every stream and the whole locale, before
// main) would cost a terminal run that never uses it; the headless reports
// go through stdout's own buffer instead, exactly as std::cout would.
#include <ext/stdio_sync_filebuf.h>

#include <cstdio>
#include <optional>
#include <ostream>

#include "app/page_loop.h"
#include "host/command_line.h"
#include "host/ending_signals.h"
#include "host/headless_host.h"
#include "host/key_script.h"
#include "host/printer.h"
#include "host/terminal_host.h"

namespace {

constexpr int kBadUsage = 2;

int Refuse(const std::string& problem) {
  std::fprintf(stderr, "voltaquintessence: %s\n%s", problem.c_str(), Usage().c_str());
  return kBadUsage;
}

// The whole key script, or nothing when it cannot be read.
std::optional<std::string> ReadKeyScript(const std::string& path) {
  std::FILE* in = path.empty() ? stdin : std::fopen(path.c_str(), "rb");
  if (in == nullptr) return std::nullopt;
  std::string script;
  char buffer[65536];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, in)) > 0;) script.append(buffer, count);
  // e.g. a directory, which opens but cannot be read
  const bool failed = std::ferror(in) != 0;
  if (in != stdin) std::fclose(in);
  if (failed) return std::nullopt;
  return script;
}

int Headless(const CommandLine& line, Printer& printer) {
  const std::string source = line.keysPath.empty() ? "standard input" : line.keysPath;
  const std::optional<std::string> script = ReadKeyScript(line.keysPath);
  if (!script) {
    std::fprintf(stderr, "voltaquintessence: cannot read the key script '%s'\n", source.c_str());
    return kBadUsage;
  }
  auto parsed = ParseKeyScript(*script);
  if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
    std::fprintf(stderr, "voltaquintessence: %s:%d:%d: %s\n", source.c_str(), error->line, error->column,
                 error->message.c_str());
    return kBadUsage;
  }
  HeadlessOptions options;
  options.trace = line.trace;
  options.screenshotPath = line.screenshotPath;
  options.printer = &printer;
  __gnu_cxx::stdio_sync_filebuf<char> standardOutput(stdout);
  std::ostream reports(&standardOutput);
  return RunHeadless(std::get<std::vector<Key>>(std::move(parsed)), options, reports);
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
      std::fputs("Voltaquintessence: resistor colour codes and Ohm's law for the electronics hobbyist.\n\n", stdout);
      std::fputs(Usage().c_str(), stdout);
      return 0;
    case CommandLine::Run::Version:
      std::fputs("voltaquintessence 1.0\n", stdout);
      return 0;
    case CommandLine::Run::Window:
      return Refuse("this build has no window host ('--window')");
    case CommandLine::Run::Headless:
      return Headless(line, *printer);
    case CommandLine::Run::Terminal:
      break;
  }
  std::string problem;
  std::unique_ptr<Host> terminal = OpenTerminal(problem);
  if (!terminal) {
    std::fprintf(stderr, "voltaquintessence: %s\n", problem.c_str());
    return exit_status::kKeyboardGone;
  }
  int status = 0;
  try {
    status = RunProgram(*terminal, printer.get());
  } catch (...) {
    // Give the terminal back before anything reports the failure.
    terminal.reset();
    throw;
  }
  terminal.reset();
  // A signal that ended the program ends it as that signal, now that the
  // terminal is back, so that the shell sees it.
  EndByPendingSignal();
  return status;
}
