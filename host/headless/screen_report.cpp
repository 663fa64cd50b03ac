#include "host/headless/screen_report.h"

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

}  // namespace

std::string ScreenReport(const Screen& screen, int beeps, std::optional<int> endedWith) {
  std::string report = "screen mode=";
  report += ModeName(screen.mode());
  report += " cursor=" + std::to_string(screen.cursorRow()) + "," + std::to_string(screen.cursorColumn());
  report += screen.insertMode() ? " insert=on" : " insert=off";
  report += " beeps=" + std::to_string(beeps);
  report += endedWith ? " state=ended code=" + std::to_string(*endedWith) : " state=waiting";
  report += '\n';
  for (int row = 1; row <= Screen::kRows; ++row) {
    report += '|';
    for (int column = 1; column <= screen.columns(); ++column) {
      const std::uint8_t code = screen.cell(row, column);
      // Control codes are never drawn; a blank stands for an empty cell.
      report += code < 32 ? std::string(" ") : Utf8For(code);
    }
    report += "|\n";
  }
  return report;
}
