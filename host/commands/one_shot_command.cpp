#include "host/commands/one_shot_command.h"

#include <langinfo.h>
#include <signal.h>

#include <clocale>
#include <cstring>

#include "commands/one_shot.h"
#include "host/common/command_line.h"
#include "host/common/messages.h"

namespace {

CharacterSet LocaleCharacterSet() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0 ? CharacterSet::Utf8 : CharacterSet::Other;
}

}  // namespace

bool StartsWithCommand(const std::vector<std::string>& arguments) {
  return !arguments.empty() && IsCommandName(arguments.front());
}

int RunOneShotCommand(const std::vector<std::string>& arguments) {
  // A closed pipe is then a failed write that is reported, not a signal
  // that ends the program without a word.
  signal(SIGPIPE, SIG_IGN);
  const CommandAnswer answer = RunCommand(arguments, LocaleCharacterSet());
  if (answer.status != 0) {
    TellUser(answer.problem);
    return answer.status;
  }
  return WriteToStandardOutput(answer.output);
}
