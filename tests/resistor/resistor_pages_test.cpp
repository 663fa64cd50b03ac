// The resistor menu, the band pages, the results and the printed table,
// through the headless host.
#include <gtest/gtest.h>

#include "tests/headless_run.h"
#include "tests/host/print/printed_table.h"

namespace {

// From the title page through one run of the calculator to its results page.
std::string CalculatorRun(const std::string& b1, const std::string& b2, const std::string& b3,
                          const std::string& b4) {
  // Six lines: 2 on the main menu, 1 on the resistor menu, then one for each band. The empty line
  // that leaves the title page is not among them, so a test puts "\n" in front, and puts another
  // between two runs to answer the results page of the first. The bands are texts, not numbers, so
  // that entries such as "1.5", "1E38" or "-2" can be typed too.
  return "2\n1\n" + b1 + "\n" + b2 + "\n" + b3 + "\n" + b4 + "\n";
}

// The left margin of the sentences on the results page, which begin in column 19. It has to be
// spelled out because Trimmed drops trailing blanks but keeps leading ones.
const std::string kBlanks18(18, ' ');

}  // namespace

TEST(ResistorMenu, TheWholePage) {
  const HeadlessRun run = RunProgramOn("\n2\n");
  // Each line of the script adds one report to that of the first page, so two lines give three;
  // the counts in the tests below follow the same rule. ASSERT ends the test on a wrong count,
  // before back() takes some other page for the expected one.
  ASSERT_EQ(run.reports.size(), 3u);
  // Rows and columns count from 1: the 14 characters of the prompt, starting in column 12, leave
  // the cursor in column 26. The beeps add up from the start of the program, so a page that beeps
  // raises the figure for the pages after it.
  EXPECT_EQ(run.reports.back().header, "screen mode=320 cursor=20,26 insert=off beeps=3 state=waiting");
  ExpectScreen(run.reports.back(), ScreenOf(40, {
      {4, At(9, "The Voltaquintessence")},
      {6, At(13, "Resistor Menu")},
      {10, At(10, "1- Resistor color")},
      {11, At(10, "   code calculator")},
      {13, At(10, "2- Print the resistor")},
      {14, At(10, "   color code table")},
      {16, At(10, "3- Quit")},
      {20, At(12, "Your choice:? ")},
  }));
}

TEST(ResistorMenu, OtherAnswersGoStraightToTheMainMenu) {
  // 2.5 must match no choice: cut to 2 it would open the printing page, and rounded to 3 the
  // closing screen.
  for (const char* answer : {"0", "4", "2.5", "-1"}) {
    SCOPED_TRACE(answer);
    const HeadlessRun run = RunProgramOn(std::string("\n2\n") + answer + "\n");
    // Three lines and four reports: the resistor menu does not ask a second time.
    ASSERT_EQ(run.reports.size(), 4u);
    // No message and no beep of its own: only the main menu's.
    EXPECT_EQ(run.reports.back().header, "screen mode=320 cursor=20,26 insert=off beeps=4 state=waiting");
    // The rows of a report are indexed from 0, so rows[5] is what ScreenOf calls row 6.
    EXPECT_EQ(Trimmed(run.reports.back().rows[5]), At(15, "Main Menu"));
  }
}

TEST(ResistorMenu, ThreeGoesToTheClosingScreen) {
  const HeadlessRun run = RunProgramOn("\n2\n3\n");
  ASSERT_EQ(run.reports.size(), 4u);
  EXPECT_EQ(Trimmed(run.reports.back().rows[22]), At(10, "Press <Return> to End?"));
}

TEST(BandEntry, ThePagesForTheThreeDigitBands) {
  const char* names[] = {"FIRST", "SECOND", "THIRD"};
  for (int band = 0; band < 3; ++band) {
    SCOPED_TRACE(names[band]);
    std::string script = "\n2\n1\n";
    // Every earlier band must be answered to reach the wanted page: for THIRD the script gets "5"
    // twice, which makes its page report 4 + 2 = 6.
    for (int i = 0; i < band; ++i) script += "5\n";
    const HeadlessRun run = RunProgramOn(script);
    ASSERT_EQ(run.reports.size(), 4u + band);
    // Still the resistor menu's 3 beeps on all three pages: asking for a digit band makes no
    // sound.
    EXPECT_EQ(run.reports.back().header, "screen mode=320 cursor=23,26 insert=off beeps=3 state=waiting");
    ExpectScreen(run.reports.back(), ScreenOf(40, {
        {4, At(9, "The Voltaquintessence")},
        {6, At(11, std::string(names[band]) + " Color Band")},
        {10, At(8, "0- Black      5- Green")},
        {12, At(8, "1- Brown      6- Blue")},
        {14, At(8, "2- Red        7- Violet")},
        {16, At(8, "3- Orange     8- Gray")},
        {18, At(8, "4- Yellow     9- White")},
        {23, At(12, "Your choice:? ")},
    }));
  }
}

TEST(FourthBand, ThePage) {
  const HeadlessRun run = RunProgramOn("\n2\n1\n5\n6\n1\n");
  ASSERT_EQ(run.reports.size(), 7u);
  // One beep more than on the digit band pages, and the prompt is back on row 20.
  EXPECT_EQ(run.reports.back().header, "screen mode=320 cursor=20,26 insert=off beeps=4 state=waiting");
  ExpectScreen(run.reports.back(), ScreenOf(40, {
      {4, At(9, "The Voltaquintessence")},
      {6, At(13, "FOURTH Band")},
      {10, At(10, "1- No fourth Band")},
      {12, At(10, "2- Silver")},
      {14, At(10, "3- Gold")},
      {20, At(12, "Your choice:? ")},
  }));
}

TEST(ResistorResults, TheWholePageForGreenBlueBrownGold) {
  const HeadlessRun run = RunProgramOn("\n" + CalculatorRun("5", "6", "1", "3"));
  ASSERT_EQ(run.reports.size(), 8u);
  // The results page changes to the 640 mode, which is 80 columns wide, hence the 80 given to
  // ScreenOf.
  EXPECT_EQ(run.reports.back().header, "screen mode=640 cursor=19,46 insert=off beeps=4 state=waiting");
  // 56 times 10 is 560, and 5 % of that is 28, which gives 532 and 588. A positive number is
  // printed with a blank in the place of its sign and a blank after it, and a fraction has no zero
  // before its point: that explains the double blanks and the ".56".
  ExpectScreen(run.reports.back(), ScreenOf(80, {
      {4, At(24, "Resistor Color Code Calculator")},
      {6, At(35, "RESULTS")},
      {8, kBlanks18 + "The resistor has a value of  560  OHMS"},
      {9, std::string(43, ' ') + "or  .56 K"},
      {12, kBlanks18 + "The Gold  band means that the resistor has an"},
      {13, kBlanks18 + "accuracy of + or - 5 %"},
      {15, kBlanks18 + "This means the resistor has a range of"},
      {16, kBlanks18 + "between  532  OHMS and  588  OHMS"},
      {19, std::string(29, ' ') + "Press <Return>? "},
  }));
}

// Rows 8, 9, 12, 13 and 16 of the results page for bands as entered.
TEST(ResistorResults, Figures) {
  struct Case {
    const char* name;
    const char* bands[4];
    // The figures keep their blanks: the first belongs to the sentence, the second is the place of
    // the sign. A positive figure therefore starts with two blanks, a negative one with a blank
    // and the minus.
    const char* ohms;      // row 8 after "value of"
    const char* kiloOhms;  // row 9 after "or"
    const char* range;     // row 16 after "between"
    // The last member, with a default, so that the cases with a gold band can leave it out.
    const char* tolerance = "Gold  band";  // row 12 between "The " and " means"
  };
  // Multipliers 0 to 8 stand for powers of ten, but 9 and -2 are multiplied as they are: 10 * 9 =
  // 90 and 56 * -2 = -112. The digits are joined as text, so "10" and "5" make 105, and "1.5" and
  // "6" make 1.56. With no fourth band the tolerance is 20 %: 560 less and plus 112. With a
  // negative value the range runs from the figure nearer zero, -106.4, to -117.6.
  const Case cases[] = {
      {"gold", {"5", "6", "1", "3"}, "  560  OHMS", "  .56 K", "  532  OHMS and  588  OHMS"},
      {"silver", {"5", "6", "1", "2"}, "  560  OHMS", "  .56 K", "  504  OHMS and  616  OHMS", "Silver  band"},
      {"no fourth band", {"5", "6", "1", "1"}, "  560  OHMS", "  .56 K", "  448  OHMS and  672  OHMS",
       "No fourth band"},
      {"black multiplies by 1", {"5", "6", "0", "3"}, "  56  OHMS", "  .056 K", "  53.2  OHMS and  58.8  OHMS"},
      {"orange multiplies by 1000", {"4", "7", "3", "3"}, "  47000  OHMS", "  47 K",
       "  44650  OHMS and  49350  OHMS"},
      {"ten digits in double precision, exponent form in single",
       {"9", "9", "8", "3"}, "  9900000000  OHMS", "  9900000 K", "  9.405E+09  OHMS and  1.0395E+10  OHMS"},
      {"white is the multiplier 9", {"1", "0", "9", "3"}, "  90  OHMS", "  .09 K", "  85.5  OHMS and  94.5  OHMS"},
      {"brown brown black", {"1", "0", "0", "3"}, "  10  OHMS", "  .01 K", "  9.5  OHMS and  10.5  OHMS"},
      {"gray multiplies by 10^8", {"1", "0", "8", "3"}, "  1000000000  OHMS", "  1000000 K",
       "  9.5E+08  OHMS and  1.05E+09  OHMS"},
      {"two-digit bands join their digits", {"10", "5", "1", "3"}, "  1050  OHMS", "  1.05 K",
       "  997.5  OHMS and  1102.5  OHMS"},
      {"fractional bands", {"1.5", "6", "1", "3"}, "  15.6  OHMS", "  .0156 K", "  14.82  OHMS and  16.38  OHMS"},
      {"a first band of 0", {"0", "6", "1", "3"}, "  60  OHMS", "  .06 K", "  57  OHMS and  63  OHMS"},
      {"a negative multiplier", {"5", "6", "-2", "3"}, " -112  OHMS", " -.112 K", " -106.4  OHMS and -117.6  OHMS"},
      // " 730.537 31.90898" reads back as 730.53731 (the second point ends it). Times 10^7
      // the exact product lies just above a midpoint between two doubles, by less than
      // half a 64-bit step: rounded to 64 bits it lands on the midpoint and then goes to
      // the even double, where one rounding (or double arithmetic) gives 7305373100.000001.
      {"the ohms figure rounds to 64 bits and then to double", {"730.537", "31.90898", "7", "3"},
       "  7305373100  OHMS", "  7305373 K", "  6.940104E+09  OHMS and  7.670642E+09  OHMS"},
      // " 1E+38" and " 9" read back as 10^389.
      {"the digits overflow when read back", {"1E38", "9", "1", "3"}, "  Overflow  OHMS", "  Overflow K",
       "  Overflow  OHMS and  Overflow  OHMS"},
      // " 1E+20" and " 0" read back as 10^200: a double, but no single.
      {"only the single-precision figures overflow", {"1E20", "0", "8", "3"}, "  1D+208  OHMS", "  Overflow K",
       "  Overflow  OHMS and  Overflow  OHMS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessRun run =
        RunProgramOn("\n" + CalculatorRun(c.bands[0], c.bands[1], c.bands[2], c.bands[3]));
    // A wrong count here leaves the whole test, not just this case, so the cases after it are not
    // run.
    ASSERT_EQ(run.reports.size(), 8u);
    const ReportedScreen& page = run.reports.back();
    EXPECT_EQ(Trimmed(page.rows[7]), kBlanks18 + "The resistor has a value of" + c.ohms);
    EXPECT_EQ(Trimmed(page.rows[8]), std::string(43, ' ') + "or" + c.kiloOhms);
    EXPECT_EQ(Trimmed(page.rows[11]), kBlanks18 + "The " + c.tolerance + " means that the resistor has an");
    EXPECT_EQ(Trimmed(page.rows[15]), kBlanks18 + "between" + c.range);
    // The blank after the question mark is trimmed away too, so the expected text ends without it.
    EXPECT_EQ(Trimmed(page.rows[18]), std::string(29, ' ') + "Press <Return>?");
  }
}

// A fourth band other than 1, 2 or 3 is itself taken as the fraction: 560 - 4 * 560 = -1680 and
// 560 + 4 * 560 = 2800.
TEST(ResistorResults, AFractionOfFourOnTheFirstRunHasEmptyToleranceTexts) {
  const HeadlessRun run = RunProgramOn("\n" + CalculatorRun("5", "6", "1", "4"));
  ASSERT_EQ(run.reports.size(), 8u);
  const ReportedScreen& page = run.reports.back();
  EXPECT_EQ(Trimmed(page.rows[11]), kBlanks18 + "The  band means that the resistor has an");
  // Compared untrimmed, because the sentence now ends in a blank that Trimmed would remove: 18 +
  // 19 + 43 fills the 80 columns and shows that neither a figure nor a percent sign follows.
  EXPECT_EQ(page.rows[12], kBlanks18 + "accuracy of + or - " + std::string(43, ' '));
  EXPECT_EQ(Trimmed(page.rows[15]), kBlanks18 + "between -1680  OHMS and  2800  OHMS");
}

TEST(ResistorResults, ToleranceTextsOfAnEarlierRunStayWhenTheFourthBandMatchesNothing) {
  // Silver first, then 7: the silver texts with the fraction 7.
  const HeadlessRun run =
      RunProgramOn("\n" + CalculatorRun("5", "6", "1", "2") + "\n" + CalculatorRun("1", "0", "0", "7"));
  // Two runs of six lines and the two empty lines make 14 lines, so 15 reports.
  ASSERT_EQ(run.reports.size(), 15u);
  const ReportedScreen& page = run.reports.back();
  EXPECT_EQ(Trimmed(page.rows[7]), kBlanks18 + "The resistor has a value of  10  OHMS");
  EXPECT_EQ(Trimmed(page.rows[11]), kBlanks18 + "The Silver  band means that the resistor has an");
  EXPECT_EQ(Trimmed(page.rows[12]), kBlanks18 + "accuracy of + or - 10 %");
  // The fraction is new although the texts are old: 10 - 7 * 10 = -60 and 10 + 7 * 10 = 80.
  EXPECT_EQ(Trimmed(page.rows[15]), kBlanks18 + "between -60  OHMS and  80  OHMS");
}

TEST(ResistorResults, ItsAnswerLeadsToTheMainMenu) {
  const HeadlessRun run = RunProgramOn("\n" + CalculatorRun("5", "6", "1", "3") + "done\n");
  ASSERT_EQ(run.reports.size(), 9u);
  EXPECT_EQ(Trimmed(run.reports.back().rows[5]), At(15, "Main Menu"));
}

TEST(ColourTablePrintout, TheScreenThenThe34LinesThenTheMainMenu) {
  const HeadlessRun asking = RunProgramOn("\n2\n2\n");
  ASSERT_EQ(asking.reports.size(), 4u);
  EXPECT_EQ(asking.reports.back().header, "screen mode=320 cursor=14,17 insert=off beeps=4 state=waiting");
  ExpectScreen(asking.reports.back(), ScreenOf(40, {
      {4, At(9, "The Voltaquintessence")},
      {6, At(11, "Print color table")},
      {9, "Printing the Resistor"},
      {10, "Color Code Table on Printer"},
      {12, "Turn printer on..."},
      {14, "Press <Return>? "},
  }));
  // Nothing may reach the printer before the prompt is answered. This needs a run of its own that
  // stops at the prompt, since the output is looked at only after a run.
  EXPECT_EQ(asking.printed, "");

  const HeadlessRun printed = RunProgramOn("\n2\n2\nnow\n");
  ASSERT_EQ(printed.reports.size(), 5u);
  EXPECT_EQ(Trimmed(printed.reports.back().rows[5]), At(15, "Main Menu"));
  // The whole table has to come out as a single print job.
  EXPECT_EQ(printed.printJobs, 1);
  EXPECT_EQ(printed.printed, PrintedTable());
}

// The empty line after the gold run leaves its results page, and the one after "2\n2\n" starts the
// printing. The last fourth band has to be one that sets no texts, or it would hide whether the
// table had changed them.
TEST(ColourTablePrintout, LeavesTheCalculatorValuesAsTheyWere) {
  // Gold, then the table, then a run with 7: still the gold texts.
  const HeadlessRun run = RunProgramOn("\n" + CalculatorRun("5", "6", "1", "3") + "\n2\n2\n\n" +
                                       CalculatorRun("5", "6", "1", "7"));
  const ReportedScreen& page = run.reports.back();
  EXPECT_EQ(Trimmed(page.rows[11]), kBlanks18 + "The Gold  band means that the resistor has an");
}
