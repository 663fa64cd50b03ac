// The sheet as it comes out of real print queues with text filters: the
// program prints the table on the default queue of a private CUPS server,
// the queue's output is turned back into text, and the 34 lines are compared
// column by column. Two queues: the text-only printer (filter texttotext,
// output text) and a PDF printer (filter texttopdf, output PDF, read back
// with `pdftotext -layout`).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/print/print_server.h"
#include "tests/host/print/printed_table.h"
#include "tests/run_binary.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text, const std::string& lineEnd) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(lineEnd, start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + lineEnd.size();
  }
  return lines;
}

std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\f')) line.pop_back();
  return line;
}

// The 34 lines as the printer was given them.
std::vector<std::string> TableLines() {
  std::vector<std::string> lines = SplitLines(PrintedTable(), "\r\n");
  lines.pop_back();  // after the last line end
  return lines;
}

// Checks that `printed` (a page turned back into text) holds the table's
// lines one under the other, each shifted right by the same margin, so that
// every column of the table stands where it should. Blank lines above and
// below the table (the page's margins, a form feed) do not count; blanks at
// the ends of lines cannot be seen on paper and do not count either.
// `seenAsBlank` says which characters of the table a reading cannot tell
// from a blank.
void ExpectTheColumnsLineUp(std::vector<std::string> printed, const std::string& seenAsBlank = "") {
  for (std::string& line : printed) line = WithoutTrailingBlanks(line);
  while (!printed.empty() && printed.front().empty()) printed.erase(printed.begin());
  while (!printed.empty() && printed.back().empty()) printed.pop_back();
  const std::vector<std::string> table = TableLines();
  ASSERT_EQ(printed.size(), table.size()) << "the lines of the page:\n" << testing::PrintToString(printed);

  const std::size_t margin = printed[0].find_first_not_of(' ') - table[0].find_first_not_of(' ');
  ASSERT_LT(margin, 80u) << printed[0];
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + table[i] + "\"");
    std::string expected = WithoutTrailingBlanks(table[i]);
    for (char& c : expected)
      if (seenAsBlank.find(c) != std::string::npos) c = ' ';
    EXPECT_EQ(printed[i], expected.empty() ? "" : std::string(margin, ' ') + expected);
  }
}

// pdftotext's reading of a page printed by texttopdf. The embedded font
// carries no map back to the characters, so each glyph comes out as its
// number in the font; for the ASCII range of the font used, that is the
// character less a fixed amount, which the first letter of the table ("C")
// gives. Blanks that pdftotext adds for the layout are real blanks. Returns
// the text and the table's characters whose glyph number pdftotext reads as
// a blank (with the usual font, "&" is glyph 9, a tab).
struct PdfReading {
  std::string text;
  std::string seenAsBlank;
};

PdfReading ReadBack(const std::string& pdfText) {
  PdfReading reading;
  const std::size_t first = pdfText.find_first_not_of(" \n\f");
  if (first == std::string::npos) return reading;
  const int shift = 'C' - static_cast<unsigned char>(pdfText[first]);
  for (const char c : pdfText)
    reading.text += (c == ' ' || c == '\n' || c == '\f') ? c : static_cast<char>(static_cast<unsigned char>(c) + shift);
  for (int c = 0x21; c < 0x7f; ++c) {
    const int glyph = c - shift;
    if (glyph == ' ' || (glyph >= '\t' && glyph <= '\r')) reading.seenAsBlank += static_cast<char>(c);
  }
  return reading;
}

}  // namespace

class PrintedSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    skipReason_ = PrintServer::SkipReason();
    if (skipReason_.empty() && (access("/usr/lib/cups/filter/texttotext", X_OK) != 0 ||
                                access("/usr/lib/cups/filter/texttopdf", X_OK) != 0 || access(kPdfPpd, R_OK) != 0))
      skipReason_ = "cups-filters is not installed";
    if (skipReason_.empty() && FindInstalledProgram("pdftotext").empty())
      skipReason_ = "poppler-utils (pdftotext) is not installed";
    if (!skipReason_.empty()) return;
    server_ = std::make_unique<PrintServer>();
    problem_ = server_->Start();
    const std::string out = server_->root() + "/out/";
    if (problem_.empty())
      problem_ = server_->Admin(
          {"-p", "textq", "-E", "-v", "file://" + out + "textq.txt", "-m", "drv:///cupsfilters.drv/textonly.ppd"});
    if (problem_.empty())
      problem_ = server_->Admin({"-p", "pdfq", "-E", "-v", "file://" + out + "pdfq.pdf", "-P", kPdfPpd});
  }

  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_EQ(problem_, "");
  }

  // Prints the table from the program on `queue` (chosen as the user would,
  // through LPDEST) and returns what the queue's device received.
  static std::string PrintTheTableOn(const std::string& queue, const std::string& deviceFile) {
    const ScopedEnvironment destination("LPDEST", queue);
    const ProcessResult result = RunBinary({"--headless"}, kPrintTheTable);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(server_->AwaitIdle()) << "jobs left:\n" << server_->HeldJobs() << server_->Log();
    const std::string received = ReadWholeFile(server_->root() + "/out/" + deviceFile);
    EXPECT_NE(received, "") << server_->Log();
    return received;
  }

  static constexpr const char* kPdfPpd = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
  static inline std::unique_ptr<PrintServer> server_;

 private:
  static inline std::string skipReason_;
  static inline std::string problem_;
};

TEST_F(PrintedSheet, ThroughTheTextOnlyFilterTheColumnsLineUp) {
  // texttotext ends its lines with CR LF and the page with a form feed.
  ExpectTheColumnsLineUp(SplitLines(PrintTheTableOn("textq", "textq.txt"), "\r\n"));
}

TEST_F(PrintedSheet, ThroughThePdfFilterTheColumnsLineUp) {
  const std::string received = PrintTheTableOn("pdfq", "pdfq.pdf");
  // The PDF comes wrapped in the printer's job language.
  const std::size_t start = received.find("%PDF");
  const std::size_t end = received.rfind("%%EOF");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const TemporaryFolder folder;
  const std::string pdf = folder.File("sheet.pdf");
  WriteWholeFile(pdf, received.substr(start, end + 5 - start));
  const CommandResult text = RunCommand({FindInstalledProgram("pdftotext"), "-layout", pdf, pdf + ".txt"});
  ASSERT_EQ(text.status, 0) << text.output;
  const PdfReading reading = ReadBack(ReadWholeFile(pdf + ".txt"));
  ExpectTheColumnsLineUp(SplitLines(reading.text, "\n"), reading.seenAsBlank);
}
