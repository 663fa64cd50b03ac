#include "commands/one_shot.h"

#include <algorithm>
#include <vector>

#include "commands/arguments.h"
#include "commands/command.h"

namespace {

constexpr const Command* kCommands[] = {&kBandsCommand, &kColoursCommand, &kSmdCommand, &kSeriesCommand, &kOhmsCommand};
constexpr std::string_view kNames[] = {"bands", "colours", "smd", "series", "ohms"};

const Command* CommandNamed(std::string_view name) {
  if (name == "colors") return &kColoursCommand;
  for (const Command* command : kCommands)
    if (command->name == name) return command;
  return nullptr;
}

CommandAnswer Refused(std::string_view command, const std::string& problem) {
  return {2, "", std::string(command) + ": " + problem};
}

std::string CommandList() {
  std::string text;
  for (const Command* command : kCommands) {
    std::string name(command->name);
    text += "  " + name + std::string(name.size() < 9 ? 9 - name.size() : 1, ' ') + std::string(command->summary) + "\n";
  }
  return text;
}

std::string Overview() {
  std::string text = "usage: voltaquintessence COMMAND ARGUMENTS... [--json]\n\nCommands:\n" + CommandList();
  return text + "\nvoltaquintessence help COMMAND (or COMMAND --help) shows a command's usage and\n"
                "examples. The full-screen program runs without a command (see --help).\n";
}

// The usage, the details and the examples, each example answered afresh.
std::string HelpOf(const Command& command, CharacterSet set) {
  std::string text = "usage: voltaquintessence " + std::string(command.synopsis) + "\n\n" + std::string(command.details);
  text += "\nExamples:\n";
  for (const std::string_view example : command.examples) {
    std::vector<std::string> words{std::string(command.name)};
    for (std::size_t start = 0; start < example.size();) {
      const std::size_t end = std::min(example.find(' ', start), example.size());
      words.emplace_back(example.substr(start, end - start));
      start = end + 1;
    }
    const CommandAnswer answer = RunCommand(words, set);
    text += "  $ voltaquintessence " + std::string(command.name) + " " + std::string(example) + "\n";
    const std::string answered = answer.status == 0 ? answer.output : answer.problem + "\n";
    for (std::size_t start = 0; start < answered.size();) {
      const std::size_t end = answered.find('\n', start) + 1;
      text += "  " + answered.substr(start, end - start);
      start = end;
    }
  }
  return text;
}

}  // namespace

bool IsCommandName(std::string_view word) { return word == "help" || CommandNamed(word) != nullptr; }

std::span<const std::string_view> CommandNames() { return kNames; }

CommandAnswer RunCommand(std::span<const std::string> words, CharacterSet set) {
  const std::string_view name = words.empty() ? "help" : std::string_view(words[0]);
  const std::span<const std::string> rest = words.empty() ? words : words.subspan(1);
  if (name == "help") {
    if (rest.empty() || (rest.size() == 1 && (rest[0] == "--help" || rest[0] == "help"))) return {0, Overview(), ""};
    const Command* command = rest.size() == 1 ? CommandNamed(rest[0]) : nullptr;
    if (!command)
      return Refused("help", (rest.size() == 1 ? Quoted(rest[0]) + " is not a command" : "give one command") +
                                 ": the commands are bands, colours, smd, series and ohms");
    return {0, HelpOf(*command, set), ""};
  }
  const Command* command = CommandNamed(name);
  if (!command) return Refused(name, "not a command: the commands are bands, colours, smd, series and ohms");
  const ReadingOf<Arguments> arguments = ReadArguments(rest, command->options);
  if (const auto* refusal = std::get_if<Refusal>(&arguments)) return Refused(command->name, refusal->problem);
  if (std::get<Arguments>(arguments).help) return {0, HelpOf(*command, set), ""};
  const AnswerText answer = command->answer(std::get<Arguments>(arguments), set);
  if (const auto* refusal = std::get_if<Refusal>(&answer)) return Refused(command->name, refusal->problem);
  return {0, std::get<std::string>(answer), ""};
}
