#include "host/common/messages.h"

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kLongestShown = 1000;
constexpr std::size_t kKeptAtEachEnd = 500;

// The length of the character at the start of `text` when it is well-formed
// UTF-8 and no control character, else 0.
std::size_t ShowableLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
  std::size_t length = 0;
  char32_t least = 0;  // below it, an overlong form
  if ((lead & 0xe0) == 0xc0) {
    length = 2, least = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, least = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  char32_t code = lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xc0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3f);
  }
  const bool control = code <= 0x9f;  // C1: a terminal may take it as ESC and more
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  if (code < least || code > 0x10ffff || surrogate || control) return 0;
  return length;
}

void AppendEscape(std::string& shown, unsigned char byte) {
  constexpr struct {
    char byte;
    char letter;
  } kNamed[] = {{'\a', 'a'}, {'\b', 'b'}, {'\t', 't'}, {'\n', 'n'}, {'\v', 'v'}, {'\f', 'f'}, {'\r', 'r'}};
  for (const auto& named : kNamed) {
    if (byte == static_cast<unsigned char>(named.byte)) {
      shown += '\\';
      shown += named.letter;
      return;
    }
  }
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  shown += "\\x";
  shown += kHexDigits[byte >> 4];
  shown += kHexDigits[byte & 0xf];
}

}  // namespace

std::string MessageLine(std::string_view message) {
  std::string shown;
  std::vector<bool> unitStarts;  // for each byte of `shown`: a character or an escape starts there
  for (std::size_t at = 0; at < message.size();) {
    const std::size_t start = shown.size();
    if (const std::size_t length = ShowableLength(message.substr(at)); length > 0) {
      shown.append(message.substr(at, length));
      at += length;
    } else {
      AppendEscape(shown, static_cast<unsigned char>(message[at]));
      ++at;
    }
    unitStarts.resize(shown.size());
    unitStarts[start] = true;
  }
  if (shown.size() > kLongestShown) {
    std::size_t headEnd = kKeptAtEachEnd;
    while (!unitStarts[headEnd]) --headEnd;
    std::size_t tailStart = shown.size() - kKeptAtEachEnd;
    while (tailStart < shown.size() && !unitStarts[tailStart]) ++tailStart;
    shown = shown.substr(0, headEnd) + "..." + shown.substr(tailStart);
  }
  return "voltaquintessence: " + shown + "\n";
}

void TellUser(std::string_view message, std::string_view more) {
  std::string text = MessageLine(message);
  text.append(more);
  // Standard error is unbuffered: one fwrite keeps the line whole.
  std::fwrite(text.data(), 1, text.size(), stderr);
}
