#include "host/command_line.h"

#include <optional>

namespace {

bool IsOptionName(const std::string& argument) {
  for (const char* name : {"--printer", "--keys", "--screenshot", "--headless", "--window", "--trace", "--help",
                           "--version"})
    if (argument == name) return true;
  return false;
}

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

std::string Usage() {
  return "usage: voltaquintessence [--printer DEST] [--window]\n"
         "       voltaquintessence --headless [--keys FILE] [--trace] [--screenshot FILE] [--printer DEST]\n"
         "       voltaquintessence --help | --version\n";
}

std::variant<CommandLine, CommandLineError> ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool headless = false, window = false, help = false, version = false;
  bool printerGiven = false, keysGiven = false, screenshotGiven = false;

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const auto takeValue = [&](bool& given, std::string& value) -> std::optional<CommandLineError> {
      if (given) return CommandLineError{"option '" + argument + "' given twice"};
      // "--printer --headless" has lost its value; it does not name a file.
      if (i + 1 >= arguments.size() || IsOptionName(arguments[i + 1]))
        return CommandLineError{"option '" + argument + "' needs an argument"};
      given = true;
      value = arguments[++i];
      if (value.empty()) return CommandLineError{"option '" + argument + "' needs a non-empty argument"};
      return std::nullopt;
    };
    const auto setFlag = [&](bool& flag) -> std::optional<CommandLineError> {
      if (flag) return CommandLineError{"option '" + argument + "' given twice"};
      flag = true;
      return std::nullopt;
    };

    std::optional<CommandLineError> error;
    if (argument == "--printer") error = takeValue(printerGiven, line.printer);
    else if (argument == "--keys") error = takeValue(keysGiven, line.keysPath);
    else if (argument == "--screenshot") error = takeValue(screenshotGiven, line.screenshotPath);
    else if (argument == "--headless") error = setFlag(headless);
    else if (argument == "--window") error = setFlag(window);
    else if (argument == "--trace") error = setFlag(line.trace);
    else if (argument == "--help") error = setFlag(help);
    else if (argument == "--version") error = setFlag(version);
    else if (argument.starts_with("-")) error = CommandLineError{"unknown option '" + argument + "'"};
    else error = CommandLineError{"unexpected argument '" + argument + "'"};
    if (error) return *error;
  }

  if (help || version) {
    if (arguments.size() != 1) return CommandLineError{"'--help' and '--version' stand alone"};
    line.run = help ? CommandLine::Run::Help : CommandLine::Run::Version;
    return line;
  }
  if (headless && window) return CommandLineError{"'--headless' and '--window' cannot be used together"};
  if (!headless) {
    for (const auto& [given, name] : {std::pair{keysGiven, "--keys"}, std::pair{line.trace, "--trace"},
                                      std::pair{screenshotGiven, "--screenshot"}})
      if (given) return CommandLineError{std::string("'") + name + "' needs '--headless'"};
  }
  if (screenshotGiven && !EndsWith(line.screenshotPath, ".png") && !EndsWith(line.screenshotPath, ".pbm"))
    return CommandLineError{"the screenshot file must end in .png or .pbm"};
  line.run = headless ? CommandLine::Run::Headless : window ? CommandLine::Run::Window : CommandLine::Run::Terminal;
  return line;
}
