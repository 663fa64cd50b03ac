/*
 * Turns a terminfo entry into strings ready to send and a list of key sequences.
 * ReadTerminalCapabilities looks up $TERM, refuses an entry the host cannot work with and hands
 * the rest to CapabilitiesOf, which copies each capability through WithoutPadding. The result owns
 * its strings, so it outlives the entry, and CursorShapeString later needs nothing else.
 */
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
      // A mark counts only when nothing but digits, '.', '*' and '/' stands before the first '>':
      // in "$<5>" both searches stop at the same '>'. "$<a>" and an unclosed "$<5" stay as
      // ordinary text.
      if (close != std::string_view::npos && text.find_first_not_of("0123456789.*/", i + 2) == close) {
        // Leaves i on the '>', which the loop's ++i then steps over.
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
  using C = TerminalCapabilities;
  const struct {
    std::string C::*member;
    TerminfoString capability;
  } strings[] = {
      {&C::cursorAddress, S::CursorAddress},     {&C::clearScreen, S::ClearScreen},
      {&C::enterAlternateScreen, S::EnterCaMode}, {&C::exitAlternateScreen, S::ExitCaMode},
      {&C::keypadOn, S::KeypadXmit},             {&C::keypadOff, S::KeypadLocal},
      {&C::cursorInvisible, S::CursorInvisible}, {&C::cursorNormal, S::CursorNormal},
      {&C::underline, S::EnterUnderlineMode},    {&C::reverse, S::EnterReverseMode},
      {&C::attributesOff, S::ExitAttributeMode}, {&C::lineDrawingOn, S::EnterAltCharsetMode},
      {&C::lineDrawingOff, S::ExitAltCharsetMode}, {&C::lineDrawingEnable, S::EnaAcs},
      {&C::lineDrawingPairs, S::AcsChars},       {&C::ringBell, S::Bell},
  };
  TerminalCapabilities capabilities;
  for (const auto& string : strings) capabilities.*string.member = get(string.capability);
  capabilities.cursorShape = WithoutPadding(entry.ExtendedString("Ss"));
  capabilities.cursorShapeReset = WithoutPadding(entry.ExtendedString("Se"));
  // Must follow the loop above, which fills ringBell from bel; flash is only the substitute.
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
  // Absent keys are skipped, so no sequence in the list is empty. Duplicates stay: khome and kfnd
  // with equal bytes give two Home entries.
  for (const auto& key : keys) {
    std::string bytes = get(key.capability);
    if (!bytes.empty()) capabilities.keys.push_back({std::move(bytes), key.kind});
  }
  return capabilities;
}

TerminalCapabilities ReadTerminalCapabilities() {
  const char* type = std::getenv("TERM");
  // An unset TERM becomes the empty name, which LoadTerminfoEntry rejects, so it ends in the same
  // error as an unknown type.
  const std::string name = type ? type : "";
  const std::optional<TerminfoEntry> entry = LoadTerminfoEntry(name);
  if (!entry) throw std::runtime_error("cannot use the terminal type '" + name + "'");
  // A hard-copy terminal is refused even when its entry has a cup string.
  if (entry->String(TerminfoString::CursorAddress).empty() || entry->Flag(TerminfoFlag::HardCopy))
    throw std::runtime_error("the terminal type '" + name + "' cannot place the cursor");
  return CapabilitiesOf(*entry);
}

std::string CursorShapeString(const TerminalCapabilities& capabilities, int shape) {
  std::string text;
  // Without Ss the result stays empty, so there is nothing to send.
  if (!capabilities.cursorShape.empty()) AppendParameterized(text, capabilities.cursorShape, {shape});
  return text;
}
