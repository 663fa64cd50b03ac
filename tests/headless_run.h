// Test support: runs the program (or a piece of it) on a key script through
// the headless host and splits the screen reports for comparison.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "console/printer.h"
#include "host/headless/headless_host.h"
#include "host/headless/key_source.h"
#include "tests/rows.h"
#include "tests/scripted_host.h"

struct ReportedScreen {
  std::string header;
  std::vector<std::string> rows;  // 25 rows, without the bars
};

struct HeadlessRun {
  std::vector<ReportedScreen> reports;
  int status = -1;
  std::string printed;  // every byte sent to the printer
  int printJobs = 0;
};

// Keeps what is printed, for the tests to look at.
class RecordingPrinter : public Printer {
 public:
  explicit RecordingPrinter(HeadlessRun& run) : run_(run) {}
  void Send(std::string_view bytes) override { run_.printed.append(bytes); }
  void EndJob() override { ++run_.printJobs; }

 private:
  HeadlessRun& run_;
};

// The keys of a script that a test means to be good, as the headless host
// takes them: a bad script fails the test.
inline std::unique_ptr<KeySource> KeySourceOf(std::string_view script) {
  KeysOf(script);
  return std::make_unique<KeysFromText>(script);
}

inline std::vector<ReportedScreen> SplitReports(const std::string& text) {
  std::vector<ReportedScreen> reports;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    ReportedScreen report{line, {}};
    for (int row = 0; row < 25 && std::getline(in, line); ++row) {
      // Rows are "|...|"; the cells in between may be UTF-8.
      report.rows.push_back(line.size() >= 2 ? line.substr(1, line.size() - 2) : line);
    }
    reports.push_back(std::move(report));
  }
  return reports;
}

inline HeadlessRun RunProgramOn(std::string_view script, bool trace = true) {
  std::ostringstream out;
  HeadlessOptions options;
  options.trace = trace;
  HeadlessRun run;
  RecordingPrinter printer(run);
  options.printer = &printer;
  run.status = RunHeadless(KeySourceOf(script), options, out);
  run.reports = SplitReports(out.str());
  return run;
}

// A text placed at a column: the blanks before it, then the text.
inline std::string At(int column, const std::string& text) { return std::string(column - 1, ' ') + text; }

// A whole screen from the rows that hold something; every other row is blank.
inline std::vector<std::string> ScreenOf(int columns, const std::map<int, std::string>& rows) {
  std::vector<std::string> screen(25, std::string(columns, ' '));
  for (const auto& [row, text] : rows) {
    screen[row - 1] = text;
    screen[row - 1].resize(columns, ' ');
  }
  return screen;
}

// Compares row by row so that a failure names the row.
inline void ExpectScreen(const ReportedScreen& report, const std::vector<std::string>& expected) {
  ASSERT_EQ(report.rows.size(), expected.size()) << report.header;
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(report.rows[i], expected[i]) << "row " << (i + 1) << " of " << report.header;
}
