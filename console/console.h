// The operations every page uses: the screen model plus the host's keys,
// bell and pause. Also keeps what the screen report shows beyond the screen
// (the line editor's insert flag, the beep count).
#pragma once

#include <chrono>
#include <string_view>

#include "console/host.h"
#include "console/key.h"
#include "console/printer.h"
#include "console/screen.h"

class Console {
 public:
  explicit Console(Host& host) : host_(host) {}

  const Screen& screen() const { return screen_; }
  Screen& screen() { return screen_; }
  bool insertMode() const { return insertMode_; }
  void setInsertMode(bool on) { insertMode_ = on; }
  int beeps() const { return beeps_; }

  void SelectMode(ScreenMode mode) { screen_.SelectMode(mode); }
  void Clear() { screen_.Clear(); }
  void SetCursor(int row, int column) { screen_.SetCursor(row, column); }
  void Write(std::string_view text) { screen_.Write(text); }
  void WriteLine(std::string_view text) { screen_.WriteLine(text); }
  // Set the cursor, then the text and a newline: how most page lines are written.
  void WriteLineAt(int row, int column, std::string_view text) {
    SetCursor(row, column);
    WriteLine(text);
  }
  void NewLine() { screen_.NewLine(); }
  void FrameRectangle(int x1, int y1, int x2, int y2) { screen_.FrameRectangle(x1, y1, x2, y2); }
  void Beep();
  void Pause(std::chrono::milliseconds length) { host_.Pause(*this, length); }
  void Show() { host_.Show(*this); }

  Key ReadKey() { return host_.ReadKey(*this); }
  void AwaitingAnswer() { host_.AwaitingAnswer(*this); }
  void DiscardTypeahead() { host_.DiscardTypeahead(); }

  // Lines printed go to `printer` from now on.
  void AttachPrinter(Printer& printer) { printer_ = &printer; }
  // The text, then carriage return and line feed, broken after every 80
  // characters. A printer failure ends the program through the fatal report.
  void PrintLine(std::string_view text);
  // The page has sent its last line.
  void EndPrintJob();

  // The end of the program: back to the text mode of the start, cleared,
  // cursor top left.
  void ReturnToTextMode();

 private:
  // A printer failure ends the program through the fatal report.
  template <typename Operation>
  void ThroughPrinter(Operation operation);

  Host& host_;
  Printer* printer_ = nullptr;
  Screen screen_;
  bool insertMode_ = false;
  int beeps_ = 0;
};
