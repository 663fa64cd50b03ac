// The headless screen report: one header line and the 25 rows between bars,
// as tools outside the program read it.
#pragma once

#include <optional>
#include <string>

#include "console/screen.h"

// `beeps` counts the beeps since the start; `endedWith` is the exit status
// once the program has ended, or nothing while it waits for a key. Ends with
// a newline.
// Example header: "screen mode=320 cursor=20,26 insert=off beeps=1 state=waiting"
std::string ScreenReport(const Screen& screen, int beeps, std::optional<int> endedWith);
// The same report appended to `out`, so that a host can build every report
// in one buffer.
void AppendScreenReport(std::string& out, const Screen& screen, int beeps, std::optional<int> endedWith);
