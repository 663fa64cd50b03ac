#include "console/console.h"

void Console::Beep() {
  ++beeps_;
  host_.Beep();
}

void Console::ReturnToTextMode() {
  insertMode_ = false;
  screen_.SelectMode(ScreenMode::Text);
  screen_.Clear();
}
