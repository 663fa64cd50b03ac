#include "host/terminal/terminfo.h"

#include <cstdlib>
#include <stdexcept>

#include "host/terminal/parameter_strings.h"

std::string WithoutPadding(std::string_view text) {
  if (text.find("$<") == std::string_view::npos) return std::string(text);
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t close = text.find('>', i + 2);
      if (close != std::string_view::npos && text.find_first_not_of("0123456789.*/", i + 2) == close) {
        i = close;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

TerminalCapabilities CapabilitiesOf(const TerminfoEntry& entry) {
  const auto get = [&](TerminfoString capability) { return WithoutPadding(entry.String(capability)); };
  using S = TerminfoString;
  TerminalCapabilities capabilities;
  capabilities.cursorAddress = get(S::CursorAddress);
  capabilities.clearScreen = get(S::ClearScreen);
  capabilities.enterAlternateScreen = get(S::EnterCaMode);
  capabilities.exitAlternateScreen = get(S::ExitCaMode);
  capabilities.keypadOn = get(S::KeypadXmit);
  capabilities.keypadOff = get(S::KeypadLocal);
  capabilities.cursorInvisible = get(S::CursorInvisible);
  capabilities.cursorNormal = get(S::CursorNormal);
  capabilities.cursorShape = WithoutPadding(entry.ExtendedString("Ss"));
  capabilities.cursorShapeReset = WithoutPadding(entry.ExtendedString("Se"));
  capabilities.underline = get(S::EnterUnderlineMode);
  capabilities.reverse = get(S::EnterReverseMode);
  capabilities.attributesOff = get(S::ExitAttributeMode);
  capabilities.lineDrawingOn = get(S::EnterAltCharsetMode);
  capabilities.lineDrawingOff = get(S::ExitAltCharsetMode);
  capabilities.lineDrawingEnable = get(S::EnaAcs);
  capabilities.lineDrawingPairs = get(S::AcsChars);
  capabilities.ringBell = get(S::Bell);
  if (capabilities.ringBell.empty()) capabilities.ringBell = get(S::FlashScreen);

  const struct {
    TerminfoString capability;
    KeyKind kind;
  } keys[] = {
      {S::KeyLeft, KeyKind::Left}, {S::KeyRight, KeyKind::Right}, {S::KeyHome, KeyKind::Home},
      {S::KeyEnd, KeyKind::End},   {S::KeyIc, KeyKind::Insert},   {S::KeyDc, KeyKind::Delete},
      {S::KeyBackspace, KeyKind::Backspace}, {S::KeyEnter, KeyKind::Return},
      // Some entries call the VT220 Home and End keys Find and Select; A1
      // and C1 are the keypad's corners.
      {S::KeyFind, KeyKind::Home}, {S::KeySelect, KeyKind::End}, {S::KeyA1, KeyKind::Home},
      {S::KeyC1, KeyKind::End},
  };
  for (const auto& key : keys) {
    std::string bytes = get(key.capability);
    if (!bytes.empty()) capabilities.keys.push_back({std::move(bytes), key.kind});
  }
  return capabilities;
}

TerminalCapabilities ReadTerminalCapabilities() {
  const char* type = std::getenv("TERM");
  const std::string name = type ? type : "";
  const std::optional<TerminfoEntry> entry = LoadTerminfoEntry(name);
  if (!entry) throw std::runtime_error("cannot use the terminal type '" + name + "'");
  if (entry->String(TerminfoString::CursorAddress).empty() || entry->Flag(TerminfoFlag::HardCopy))
    throw std::runtime_error("the terminal type '" + name + "' cannot place the cursor");
  return CapabilitiesOf(*entry);
}

std::string CursorShapeString(const TerminalCapabilities& capabilities, int shape) {
  std::string text;
  if (!capabilities.cursorShape.empty()) AppendParameterized(text, capabilities.cursorShape, {shape});
  return text;
}
