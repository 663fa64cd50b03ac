// The tests' own support (tests/process.h): a temporary folder goes with
// everything in it, and every process that a test starts ends with it:
// orphans and daemons are seen, a test that leaves one running fails and has
// it killed, and a test program that dies has its leftovers killed.
#include "tests/process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;
using process_guard::Process;

bool Running(pid_t pid) {
  const std::optional<Process> process = process_guard::ReadProcess(pid);
  return process && process->alive();
}

// Runs the shell command, which prints the pid of what it leaves behind,
// and waits until that is the program it runs: until its exec, a loaded
// machine can still show the shell's fork under the shell's name.
pid_t LeftBy(const std::string& command) {
  const ProcessResult run = RunProcess({"sh", "-c", command});
  EXPECT_EQ(run.status, 0) << run.err;
  if (run.out.empty()) return 0;
  const pid_t left = std::stoi(run.out);
  const std::string commPath = "/proc/" + std::to_string(left) + "/comm";
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (ReadWholeFile(commPath) == "sh\n" && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(1ms);
  return left;
}

TEST(TemporaryFolder, GoesWithEverythingInIt) {
  std::string path;
  {
    const TemporaryFolder folder;
    path = folder.path();
    std::filesystem::create_directories(folder.File("a/b"));
    WriteWholeFile(folder.File("a/b/c.txt"), "c");
    WriteWholeFile(folder.File("d.txt"), "d");
    EXPECT_EQ(ReadWholeFile(folder.File("a/b/c.txt")), "c");
    EXPECT_NE(TemporaryFolder().path(), path);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Left by their parents, they would belong to init and go unseen.
TEST(ProcessGuard, OrphansAndDaemonsOfATestAreSeenAndKilled) {
  if (!process_guard::adoptsOrphans) GTEST_SKIP() << "the tests' guardian cannot adopt orphans here (qemu-user)";
  struct Case {
    const char* what;
    std::string command;
    std::chrono::milliseconds patience;
    bool killed;
  };
  const Case cases[] = {
      {"a child that its parent leaves behind", "sleep 60 & echo $!", 100ms, true},
      {"a daemon in a session of its own", "setsid sleep 60 & echo $!", 100ms, true},
      {"one that ends by itself within the patience", "sleep 0.3 & echo $!", 3000ms, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Process> before = process_guard::ProcessesBelow(process_guard::guardian);
    const pid_t left = LeftBy(c.command);
    const std::vector<Process> started = process_guard::StartedSince(before);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].pid, left);
    const std::vector<std::string> killed = process_guard::EndWhatWasStartedSince(before, c.patience);
    ASSERT_EQ(killed.size(), c.killed ? 1u : 0u);
    if (c.killed) {
      EXPECT_NE(killed[0].find("(sleep 60), session"), std::string::npos) << killed[0];
    }
    EXPECT_FALSE(Running(left));
  }
}

TEST(ProcessGuard, ATestThatLeavesAProcessRunningFailsAndTheProcessIsKilled) {
  const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
  process_guard::EveryProcessEndsWithItsTest guard(100ms);
  pid_t left = 0;
  const auto leaveOne = [&] {
    guard.OnTestStart(test);
    left = StartProcess({"sleep", "60"}, {});
    guard.OnTestEnd(test);
  };
  EXPECT_NONFATAL_FAILURE(leaveOne(), "still running 100 ms after its end (now killed):\n  pid ");
  EXPECT_FALSE(Running(left));
}

// Run in a test program of its own by the test below, and registered only
// there: a test that dies with an orphan of its own still running.
class DiesWithAnOrphanRunning : public testing::Test {
  void TestBody() override {
    LeftBy("sleep 60 & echo $!");
    raise(SIGKILL);
  }
};
const bool dyingTestRegistered =
    getenv("VOLTAQ_DYING_TEST") != nullptr &&
    testing::RegisterTest("DyingTest", "DiesWithAnOrphanRunning", nullptr, nullptr, __FILE__, __LINE__,
                          []() -> DiesWithAnOrphanRunning* { return new DiesWithAnOrphanRunning; }) != nullptr;

TEST(ProcessGuard, WhatATestProgramLeavesWhenItDiesIsKilled) {
  if (!process_guard::adoptsOrphans) GTEST_SKIP() << "the tests' guardian cannot adopt orphans here (qemu-user)";
  char self[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
  const std::vector<Process> before = process_guard::ProcessesBelow(process_guard::guardian);
  const ProcessResult run =
      RunProcess({"env", "VOLTAQ_DYING_TEST=1", self, "--gtest_filter=DyingTest.*"}, "", true);
  EXPECT_EQ(run.status, 128 + SIGKILL) << run.out;
  EXPECT_NE(run.out.find("processes still running when the tests ended (now killed):\n  pid "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("(sleep 60), session"), std::string::npos) << run.out;
  EXPECT_TRUE(process_guard::StartedSince(before).empty());
}

}  // namespace
