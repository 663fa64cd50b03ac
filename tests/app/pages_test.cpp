// The navigation and information pages, driven through the headless host and
// compared as whole screens.
#include <gtest/gtest.h>

#include "tests/headless_run.h"

namespace {

const std::vector<std::string> kTitleScreen = ScreenOf(40, {
    {8, At(8, "   The Voltaquintessence")},
    {10, At(8, "        Version 1.0")},
    {14, At(13, "by the founding team")},
    {16, At(9, "Comments and bug reports:")},
    {17, At(13, "see the README file")},
    {23, At(13, "Press <Return>? ")},
});

std::map<int, std::string> MainMenuRows() {
  return {
      {4, At(9, "The Voltaquintessence")},
      {6, At(15, "Main Menu")},
      {10, At(12, "1- Program Info")},
      {12, At(12, "2- Resistor")},
      {14, At(12, "3- Ohm's law")},
      {16, At(12, "4- Quit")},
      {20, At(12, "Your choice:? ")},
  };
}

std::map<int, std::string> With(std::map<int, std::string> rows, const std::map<int, std::string>& more) {
  for (const auto& [row, text] : more) rows[row] = text;
  return rows;
}

const ReportedScreen& Last(const HeadlessRun& run) { return run.reports.back(); }

}  // namespace

TEST(TitleScreen, IsTheFirstPage) {
  const HeadlessRun run = RunProgramOn("");
  ASSERT_EQ(run.reports.size(), 1u);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.reports[0].header, "screen mode=320 cursor=23,29 insert=off beeps=1 state=waiting");
  ExpectScreen(run.reports[0], kTitleScreen);
}

TEST(TitleScreen, AnyAcceptedAnswerLeadsToTheMainMenu) {
  for (const char* answer : {"\n", "hello there\n", "\"a, b\"\n"}) {
    SCOPED_TRACE(answer);
    const HeadlessRun run = RunProgramOn(answer);
    ASSERT_EQ(run.reports.size(), 2u);
    EXPECT_EQ(Last(run).header, "screen mode=320 cursor=20,26 insert=off beeps=2 state=waiting");
    ExpectScreen(Last(run), ScreenOf(40, MainMenuRows()));
  }
}

TEST(MainMenu, ChoicesLeadToTheirPages) {
  struct Case {
    const char* choice;
    const char* pageRow;  // a text only that page shows
    int row;
  };
  const Case cases[] = {
      {"1", "                                Program Info", 5},
      {"1.0", "                                Program Info", 5},
      {"4", "         Press <Return> to End? ", 23},
      {" 4 ", "         Press <Return> to End? ", 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    const HeadlessRun run = RunProgramOn(std::string("\n") + c.choice + "\n");
    ASSERT_EQ(run.reports.size(), 3u);
    EXPECT_EQ(Trimmed(Last(run).rows[c.row - 1]), Trimmed(c.pageRow));
  }
}

TEST(MainMenu, ChoiceFiveShowsTheTitlePageAsAtStart) {
  const HeadlessRun run = RunProgramOn("\n5\n");
  ASSERT_EQ(run.reports.size(), 3u);
  EXPECT_EQ(Last(run).header, "screen mode=320 cursor=23,29 insert=off beeps=3 state=waiting");
  ExpectScreen(Last(run), kTitleScreen);

  const HeadlessRun back = RunProgramOn("\n5\n\n");
  ExpectScreen(Last(back), ScreenOf(40, MainMenuRows()));
}

// The message beeps, pauses and the menu is drawn again on a cleared screen,
// so the next report shows the plain menu with two more beeps.
TEST(MainMenu, OtherNumbersShowTheMessageAndTheMenuAgain) {
  for (const char* choice : {"0", "6", "-1", "1.5", "4.0001", ""}) {
    SCOPED_TRACE(choice);
    const HeadlessRun run = RunProgramOn(std::string("\n") + choice + "\n");
    ASSERT_EQ(run.reports.size(), 3u);
    EXPECT_EQ(Last(run).header, "screen mode=320 cursor=20,26 insert=off beeps=4 state=waiting");
    ExpectScreen(Last(run), ScreenOf(40, MainMenuRows()));
  }
}

TEST(MainMenu, RefusingAChoiceManyTimesKeepsWorking) {
  std::string script = "\n";
  for (int i = 0; i < 200; ++i) script += "7\n";
  script += "1\n\n";
  const HeadlessRun run = RunProgramOn(script, false);
  ASSERT_EQ(run.reports.size(), 1u);
  EXPECT_EQ(Last(run).header, "screen mode=320 cursor=20,26 insert=off beeps=" + std::to_string(2 + 400 + 2) +
                                  " state=waiting");
  ExpectScreen(Last(run), ScreenOf(40, MainMenuRows()));
}

// A refused choice is asked again below "Redo from start", after the reason
// where there is one; the menu stays as it was above it.
TEST(MainMenu, ARefusedChoiceIsAskedAgainBelow) {
  struct Case {
    const char* name;
    const char* answer;
    const char* header;
    std::map<int, std::string> rows;  // besides the menu's
  };
  const Case cases[] = {
      {"not a number", "two", "screen mode=320 cursor=23,15 insert=off beeps=2 state=waiting",
       {{20, At(12, "Your choice:? two")}, {22, "Redo from start"}, {23, "Your choice:? "}}},
      {"an overflow says so before Redo from start", "1E39",
       "screen mode=320 cursor=24,15 insert=off beeps=2 state=waiting",
       {{20, At(12, "Your choice:? 1E39")},
        {22, "Overflow"},
        {23, "Redo from start"},
        {24, "Your choice:? "}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HeadlessRun run = RunProgramOn(std::string("\n") + c.answer + "\n");
    ASSERT_EQ(run.reports.size(), 3u);
    EXPECT_EQ(Last(run).header, c.header);
    ExpectScreen(Last(run), ScreenOf(40, With(MainMenuRows(), c.rows)));
  }
}

TEST(InfoScreen, FillsRowsOneToTwentyTwoWithTheDateBelowThePrompt) {
  const HeadlessRun run = RunProgramOn("\n1\n");
  ASSERT_EQ(run.reports.size(), 3u);
  EXPECT_EQ(Last(run).header, "screen mode=640 cursor=23,46 insert=off beeps=3 state=waiting");
  ExpectScreen(Last(run), ScreenOf(80, {
      {3, "                            The Voltaquintessence"},
      {4, "                            ---------------------"},
      {5, "                                Program Info"},
      {6, At(31, "by the founding team")},
      {8, "       The Voltaquintessence was made for the electronic hobbiest."},
      {9, "       It's a calculator and a referance tool at the same time."},
      {13, "       Comments or bug reports are welcome."},
      {15, "       Made with C++20, built with g++ and CMake."},
      {16, "       Programmed on a PC running Debian GNU/Linux."},
      {18, "       Resistor is to find the value of electronic resistors by"},
      {19, "       suppling the colors of the band on the resistors."},
      {21, "       The Ohm's law option is simply a Ohm's law calculator."},
      {23, At(30, "Press <Return>? ")},
      {25, At(68, "June 15, 1991")},
  }));
}

TEST(InfoScreen, ItsAnswerLeadsBackToTheMainMenu) {
  const HeadlessRun run = RunProgramOn("\n1\nanything\n");
  ASSERT_EQ(run.reports.size(), 4u);
  EXPECT_EQ(Last(run).header, "screen mode=320 cursor=20,26 insert=off beeps=4 state=waiting");
  ExpectScreen(Last(run), ScreenOf(40, MainMenuRows()));
}

TEST(QuitScreen, SharesTheTitleBlockAndEndsTheProgram) {
  const HeadlessRun waiting = RunProgramOn("\n4\n");
  EXPECT_EQ(Last(waiting).header, "screen mode=320 cursor=23,33 insert=off beeps=3 state=waiting");
  ExpectScreen(Last(waiting), ScreenOf(40, {
      {8, At(8, "   The Voltaquintessence")},
      {10, At(8, "        Version 1.0")},
      {14, At(13, "by the founding team")},
      {23, At(10, "Press <Return> to End? ")},
  }));

  const HeadlessRun ended = RunProgramOn("\n4\n\n");
  EXPECT_EQ(ended.status, 0);
  ASSERT_EQ(ended.reports.size(), 4u);
  EXPECT_EQ(Last(ended).header, "screen mode=text cursor=1,1 insert=off beeps=3 state=ended code=0");
  ExpectScreen(Last(ended), ScreenOf(80, {}));
}

// The answer stands on row 23, so the refusal scrolls the screen twice.
TEST(QuitScreen, ARefusedAnswerIsAskedAgainBelow) {
  const HeadlessRun run = RunProgramOn("\n4\na,b\n");
  ASSERT_EQ(run.reports.size(), 4u);
  EXPECT_EQ(Last(run).header, "screen mode=320 cursor=24,24 insert=off beeps=3 state=waiting");
  ExpectScreen(Last(run), ScreenOf(40, {
      {6, At(8, "   The Voltaquintessence")},
      {8, At(8, "        Version 1.0")},
      {12, At(13, "by the founding team")},
      {21, At(10, "Press <Return> to End? a,b")},
      {23, "Redo from start"},
      {24, "Press <Return> to End? "},
  }));
}

TEST(Break, CtrlCWritesBreakWaitsForAKeyAndEndsWithStatus130) {
  const HeadlessRun run = RunProgramOn("\n12<C-c>x");
  EXPECT_EQ(run.status, 130);
  ASSERT_EQ(run.reports.size(), 4u);
  const ReportedScreen& wait = run.reports[2];
  EXPECT_EQ(wait.header, "screen mode=320 cursor=21,32 insert=off beeps=2 state=waiting");
  EXPECT_EQ(wait.rows[19], At(12, "Your choice:? 12*Break*") + std::string(6, ' '));
  EXPECT_EQ(wait.rows[20], "Hit any key to return to system" + std::string(9, ' '));
  EXPECT_EQ(Last(run).header, "screen mode=text cursor=1,1 insert=off beeps=2 state=ended code=130");
}

TEST(Break, TheScriptRunningOutAtTheBreakWaitEndsWithStatus0) {
  const HeadlessRun run = RunProgramOn("<C-c>");
  EXPECT_EQ(run.status, 0);
  ASSERT_EQ(run.reports.size(), 2u);
  EXPECT_EQ(Last(run).header, "screen mode=320 cursor=24,32 insert=off beeps=1 state=waiting");
}

TEST(Trace, WithoutTraceOnlyTheLastReportIsWritten) {
  const HeadlessRun run = RunProgramOn("\n1\n", false);
  ASSERT_EQ(run.reports.size(), 1u);
  EXPECT_EQ(Last(run).header, "screen mode=640 cursor=23,46 insert=off beeps=3 state=waiting");
}
