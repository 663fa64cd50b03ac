// The Ohm's-law menu and its four solvers, through the headless host.
#include <gtest/gtest.h>

#include "tests/headless_run.h"

namespace {

// From the title page to the chosen solver, with its three answers.
std::string SolverScript(int choice, const std::string& a, const std::string& b, const std::string& c) {
  return "\n3\n" + std::to_string(choice) + "\n" + a + "\n" + b + "\n" + c + "\n";
}

constexpr int kCurrent = 1, kVoltage = 2, kPower = 3, kResistance = 4;

}  // namespace

TEST(OhmsLawMenu, TheWholePage) {
  const HeadlessRun run = RunProgramOn("\n3\n");
  ASSERT_EQ(run.reports.size(), 3u);
  EXPECT_EQ(run.reports.back().header, "screen mode=320 cursor=22,26 insert=off beeps=3 state=waiting");
  ExpectScreen(run.reports.back(), ScreenOf(40, {
      {4, At(10, "Ohm's Law Calculator")},
      {7, At(9, "You which to find what?")},
      {10, At(10, "1- Current.....Ampere")},
      {12, At(10, "2- Voltage......Volts")},
      {14, At(10, "3- Power........Watts")},
      {16, At(10, "4- Resistance....Ohms")},
      {18, At(10, "5- Quit")},
      {22, At(12, "Your choice:? ")},
  }));
}

TEST(OhmsLawMenu, ChoicesLeadOn) {
  struct Case {
    const char* choice;
    int row;
    std::string text;  // what that row of the next page shows
  };
  const Case cases[] = {
      {"1", 6, At(12, "Find the current")},
      {"1.0", 6, At(12, "Find the current")},
      {"2", 6, At(12, "Find the voltage")},
      {"3", 6, At(12, "Find the Power")},
      {"4", 6, At(10, "Find the Resistance")},
      {"5", 23, At(10, "Press <Return> to End?")},
      {"1.5", 6, At(15, "Main Menu")},
      {"0", 6, At(15, "Main Menu")},
      {"6", 6, At(15, "Main Menu")},
      {"-2", 6, At(15, "Main Menu")},
      {"", 6, At(15, "Main Menu")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    const HeadlessRun run = RunProgramOn(std::string("\n3\n") + c.choice + "\n");
    ASSERT_EQ(run.reports.size(), 4u);
    EXPECT_EQ(Trimmed(run.reports.back().rows[c.row - 1]), c.text);
  }
}

TEST(Solvers, ThePageWithItsResultLine) {
  const HeadlessRun run = RunProgramOn(SolverScript(kCurrent, "10", "5", "0"));
  ASSERT_EQ(run.reports.size(), 7u);
  EXPECT_EQ(run.reports.back().header, "screen mode=320 cursor=20,29 insert=off beeps=4 state=waiting");
  ExpectScreen(run.reports.back(), ScreenOf(40, {
      {4, At(10, "Ohm's Law Calculator")},
      {6, At(12, "Find the current")},
      {9, "Please enter the Volts :? 10"},
      {11, "Please enter the  Ohms :? 5"},
      {13, "Please enter the Watts :? 0"},
      {16, "          Current = 2 Ampere"},
      {20, At(12, "Press <Return>:? ")},
  }));
}

// Row 16 (and the row below, where the text rule moves a long limit name)
// for every formula of every solver, two zeros, negative answers, exponent
// form and each arithmetic limit.
TEST(Solvers, ResultLines) {
  struct Case {
    int solver;
    const char* a;
    const char* b;
    const char* c;
    const char* row16;
    const char* row17 = "";
  };
  const Case cases[] = {
      // Current: V, R, P.
      {kCurrent, "10", "5", "0", "          Current = 2 Ampere"},
      {kCurrent, "0", "4", "16", "          Current = 2 Ampere"},
      {kCurrent, "12", "0", "24", "          Current = 2 Ampere"},
      {kCurrent, "0", "5", "0", "          Current = 0 Ampere"},  // formulas 1 and 2 both apply
      {kCurrent, "-10", "5", "0", "          Current =-2 Ampere"},
      {kCurrent, "-5", "2", "3", "          Current = 0 Ampere"},  // no answer 0, not all positive
      {kCurrent, "10", "3", "0", "          Current = 3.333333 Ampere"},
      {kCurrent, "0", "0", "5", "          Current = Division by zero"},
      {kCurrent, "5", "0", "0", "          Current = Division by zero"},
      {kCurrent, "0", "-4", "16", "          Current =", " Illegal function call"},
      {kCurrent, "0", "4", "-0", "          Current = 0 Ampere"},  // the root of a negative zero
      // Voltage: I, R, P.
      {kVoltage, "2", "3", "0", "          Voltage = 6 Volts"},
      {kVoltage, "0", "8", "2", "          Voltage = 4 Volts"},
      {kVoltage, "0", "5", "0", "          Voltage = 0 Volts"},
      {kVoltage, "4", "0", "2", "          Voltage = .5 Volts"},
      {kVoltage, "0", "0", "3", "          Voltage = Division by zero"},
      {kVoltage, "0", "-8", "2", "          Voltage =", " Illegal function call"},
      // Power: V, I, R.
      {kPower, "3", "2", "0", "          Power = 6 Watts"},
      {kPower, "0", "2", "3", "          Power = 12 Watts"},
      {kPower, "10", "0", "5", "          Power = 20 Watts"},
      {kPower, "1E10", "1E10", "0", "          Power = 1E+20 Watts"},
      {kPower, "1E20", "1E20", "0", "          Power = Overflow"},
      {kPower, "10", "0", "0", "          Power = Division by zero"},
      // I x I x R has 72 bits; rounded to 64 and then to 24 it ends in ...364, while
      // through double precision it would end in ...338 and show 3.009863.
      {kPower, "0", "1.61134696", "1.15922749", "          Power = 3.009864 Watts"},
      // Resistance: V, I, P.
      {kResistance, "10", "2", "0", "          Resistance = 5 Ohms"},
      {kResistance, "0", "2", "8", "          Resistance = 2 Ohms"},
      {kResistance, "10", "0", "20", "          Resistance = 5 Ohms"},
      {kResistance, "10", "0", "0", "          Resistance = Division by zero"},
      {kResistance, "0", "0", "8", "          Resistance = Division by zero"},
      {kResistance, "1E20", "0", "1", "          Resistance = Overflow"},  // the stored V x V overflows
      {kResistance, "1", "3E-30", "0", "          Resistance = 3.333333E+29 Ohms"},
      // The longest result line fills the row; its unit ends in column 40.
      {kResistance, "-12345678", "1", "0", "          Resistance =-1.234568E+07 Ohms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.solver) + ": " + c.a + ", " + c.b + ", " + c.c);
    const HeadlessRun run = RunProgramOn(SolverScript(c.solver, c.a, c.b, c.c));
    ASSERT_EQ(run.reports.size(), 7u);
    const ReportedScreen& last = run.reports.back();
    EXPECT_EQ(Trimmed(last.rows[15]), c.row16);
    EXPECT_EQ(Trimmed(last.rows[16]), c.row17);
    EXPECT_EQ(Trimmed(last.rows[19]), At(12, "Press <Return>:?"));
  }
}

TEST(Solvers, ThreeZerosGoStraightBackToTheMenu) {
  const HeadlessRun run = RunProgramOn(SolverScript(kPower, "0", "0", "0"));
  ASSERT_EQ(run.reports.size(), 7u);
  EXPECT_EQ(run.reports.back().header, "screen mode=320 cursor=22,26 insert=off beeps=4 state=waiting");
  EXPECT_EQ(Trimmed(run.reports.back().rows[6]), At(9, "You which to find what?"));
}

TEST(Solvers, ThreePositiveAnswersAskForTwoAndStartAgain) {
  const HeadlessRun asked = RunProgramOn(SolverScript(kVoltage, "1", "1", "1"));
  ASSERT_EQ(asked.reports.size(), 7u);
  EXPECT_EQ(asked.reports.back().header, "screen mode=320 cursor=18,30 insert=off beeps=3 state=waiting");
  EXPECT_EQ(Trimmed(asked.reports.back().rows[16]), At(10, "Answer only TWO of"));
  EXPECT_EQ(Trimmed(asked.reports.back().rows[17]), At(9, "the three questions?"));
  EXPECT_EQ(Trimmed(asked.reports.back().rows[15]), "");

  const HeadlessRun again = RunProgramOn(SolverScript(kVoltage, "1", "1", "1") + "\n");
  EXPECT_EQ(again.reports.back().header, "screen mode=320 cursor=9,28 insert=off beeps=3 state=waiting");
  ExpectScreen(again.reports.back(), ScreenOf(40, {
      {4, At(10, "Ohm's Law Calculator")},
      {6, At(12, "Find the voltage")},
      {9, "Please enter the Ampere :? "},
  }));
}

TEST(Solvers, AFinalAnswerThatIsNotANumberIsAskedAgainThenTheMenuFollows) {
  const std::string script = SolverScript(kCurrent, "10", "5", "0") + "go\n";
  const HeadlessRun refused = RunProgramOn(script);
  ASSERT_EQ(refused.reports.size(), 8u);
  EXPECT_EQ(Trimmed(refused.reports.back().rows[21]), "Redo from start");
  EXPECT_EQ(Trimmed(refused.reports.back().rows[22]), "Press <Return>:?");

  const HeadlessRun accepted = RunProgramOn(script + "12\n");
  EXPECT_EQ(Trimmed(accepted.reports.back().rows[6]), At(9, "You which to find what?"));
}

TEST(Solvers, ARefusedAnswerMovesWhatFollowsDownButNotTheFinalPrompt) {
  const HeadlessRun run = RunProgramOn("\n3\n1\nten\n10\n5\n0\n");
  ASSERT_EQ(run.reports.size(), 8u);
  ExpectScreen(run.reports.back(), ScreenOf(40, {
      {4, At(10, "Ohm's Law Calculator")},
      {6, At(12, "Find the current")},
      {9, "Please enter the Volts :? ten"},
      {11, "Redo from start"},
      {12, "Please enter the Volts :? 10"},
      {14, "Please enter the  Ohms :? 5"},
      {16, "Please enter the Watts :? 0"},
      {19, "          Current = 2 Ampere"},
      {20, At(12, "Press <Return>:? ")},
  }));
}
