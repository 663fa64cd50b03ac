#include "host/headless/screen_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "host/common/codepage437.h"

namespace {

const char* ModeName(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Mode320:
      return "320";
    case ScreenMode::Mode640:
      return "640";
    case ScreenMode::Text:
      break;
  }
  return "text";
}

// What a cell shows in the report, at most three bytes of UTF-8, padded to
// four so that a cell is copied as one word.
struct CellText {
  std::array<char, 4> bytes{};
  std::size_t length = 0;
};

const std::array<CellText, 256>& CellTexts() {
  static const std::array<CellText, 256> texts = [] {
    std::array<CellText, 256> table{};
    for (int code = 0; code < 256; ++code) {
      // Control codes are never drawn; a blank stands for an empty cell.
      const std::string text = code < 32 ? std::string(" ") : Utf8For(static_cast<std::uint8_t>(code));
      text.copy(table[code].bytes.data(), 3);
      table[code].length = std::min<std::size_t>(text.size(), 3);
    }
    return table;
  }();
  return texts;
}

// Eight cells copied as they are when all of them are codes below 127:
// those below 32 (an empty cell among them) show as a blank, the others as
// their ASCII selves. Byte-wise arithmetic on one word, no carry crossing
// from one byte into the next; false (nothing written) for any other code.
bool CopiedAsAscii(const std::uint8_t* cells, char* out) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::uint64_t eight;
  std::memcpy(&eight, cells, 8);
  // A byte of 127 or more has its high bit set, or sets it when 1 is added.
  if (((eight | (eight + kOnes)) & kHighBits) != 0) return false;
  // Adding 96 sets the high bit exactly of the bytes of 32 or more.
  const std::uint64_t belowBlank = ~(eight + 96 * kOnes) & kHighBits;
  const std::uint64_t blanks = (belowBlank >> 7) * 0xFF;
  const std::uint64_t shown = (eight & ~blanks) | (blanks & (' ' * kOnes));
  std::memcpy(out, &shown, 8);
  return true;
}

void AppendNumber(std::string& out, int number) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

}  // namespace

void AppendScreenReport(std::string& out, const Screen& screen, int beeps, std::optional<int> endedWith) {
  out += "screen mode=";
  out += ModeName(screen.mode());
  out += " cursor=";
  AppendNumber(out, screen.cursorRow());
  out += ',';
  AppendNumber(out, screen.cursorColumn());
  out += screen.insertMode() ? " insert=on" : " insert=off";
  out += " beeps=";
  AppendNumber(out, beeps);
  if (endedWith) {
    out += " state=ended code=";
    AppendNumber(out, *endedWith);
  } else {
    out += " state=waiting";
  }
  out += '\n';
  const std::array<CellText, 256>& texts = CellTexts();
  for (int row = 1; row <= Screen::kRows; ++row) {
    const auto cells = screen.rowCells(row);
    // Room for the widest row, and for the fourth byte of the last cell's copy.
    const std::size_t start = out.size();
    out.resize(start + 4 * cells.size() + 3);
    char* end = out.data() + start;
    *end++ = '|';
    // Groups of eight up to the row's extent (a row is 40 or 80 cells, whole
    // groups), then blanks.
    const auto extent = static_cast<std::size_t>(screen.rowExtent(row));
    std::size_t column = 0;
    for (; column < extent; column += 8) {
      if (CopiedAsAscii(cells.data() + column, end)) {
        end += 8;
        continue;
      }
      for (const std::uint8_t code : cells.subspan(column, 8)) {
        std::memcpy(end, texts[code].bytes.data(), 4);
        end += texts[code].length;
      }
    }
    std::memset(end, ' ', cells.size() - column);
    end += cells.size() - column;
    *end++ = '|';
    *end++ = '\n';
    out.resize(static_cast<std::size_t>(end - out.data()));
  }
}

std::string ScreenReport(const Screen& screen, int beeps, std::optional<int> endedWith) {
  std::string report;
  AppendScreenReport(report, screen, beeps, endedWith);
  return report;
}
