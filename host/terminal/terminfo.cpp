#include "host/terminal/terminfo.h"

#include <cstdlib>
#include <stdexcept>

// Last: their macros must not meet the headers above.
#include <curses.h>
#include <term.h>

namespace {

std::string Capability(const char* name) {
  const char* text = tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return {};
  return WithoutPadding(text);
}

}  // namespace

std::string WithoutPadding(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t close = text.find('>', i + 2);
      if (close != std::string::npos &&
          text.find_first_not_of("0123456789.*/", i + 2) == close) {
        i = close;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

TerminalCapabilities ReadTerminalCapabilities(int fd) {
  const char* type = std::getenv("TERM");
  const std::string name = type ? type : "";
  int error = 0;
  if (name.empty() || setupterm(nullptr, fd, &error) != OK)
    throw std::runtime_error("cannot use the terminal type '" + name + "'");

  TerminalCapabilities capabilities;
  capabilities.cursorAddress = Capability("cup");
  if (capabilities.cursorAddress.empty() || tigetflag("hc") > 0) {
    ReleaseTerminalCapabilities();
    throw std::runtime_error("the terminal type '" + name + "' cannot place the cursor");
  }
  capabilities.clearScreen = Capability("clear");
  capabilities.enterAlternateScreen = Capability("smcup");
  capabilities.exitAlternateScreen = Capability("rmcup");
  capabilities.keypadOn = Capability("smkx");
  capabilities.keypadOff = Capability("rmkx");
  capabilities.cursorInvisible = Capability("civis");
  capabilities.cursorNormal = Capability("cnorm");
  capabilities.cursorShape = Capability("Ss");
  capabilities.cursorShapeReset = Capability("Se");
  capabilities.underline = Capability("smul");
  capabilities.reverse = Capability("rev");
  capabilities.attributesOff = Capability("sgr0");
  capabilities.lineDrawingOn = Capability("smacs");
  capabilities.lineDrawingOff = Capability("rmacs");
  capabilities.lineDrawingEnable = Capability("enacs");
  capabilities.lineDrawingPairs = Capability("acsc");
  capabilities.ringBell = Capability("bel");
  if (capabilities.ringBell.empty()) capabilities.ringBell = Capability("flash");

  const struct {
    const char* name;
    KeyKind kind;
  } keys[] = {
      {"kcub1", KeyKind::Left},  {"kcuf1", KeyKind::Right},  {"khome", KeyKind::Home},
      {"kend", KeyKind::End},    {"kich1", KeyKind::Insert}, {"kdch1", KeyKind::Delete},
      {"kbs", KeyKind::Backspace}, {"kent", KeyKind::Return},
      // Some entries call the VT220 Home and End keys Find and Select; A1
      // and C1 are the keypad's corners.
      {"kfnd", KeyKind::Home},   {"kslt", KeyKind::End},     {"ka1", KeyKind::Home},
      {"kc1", KeyKind::End},
  };
  for (const auto& key : keys) {
    std::string bytes = Capability(key.name);
    if (!bytes.empty()) capabilities.keys.push_back({std::move(bytes), key.kind});
  }
  return capabilities;
}

void ReleaseTerminalCapabilities() {
  if (cur_term != nullptr) del_curterm(cur_term);
  cur_term = nullptr;
}

std::string CursorAddress(const TerminalCapabilities& capabilities, int row, int column) {
  const char* text = tiparm(capabilities.cursorAddress.c_str(), row, column);
  return text ? std::string(text) : std::string();
}

std::string CursorShapeString(const TerminalCapabilities& capabilities, int shape) {
  if (capabilities.cursorShape.empty()) return {};
  const char* text = tiparm(capabilities.cursorShape.c_str(), shape);
  return text ? std::string(text) : std::string();
}
