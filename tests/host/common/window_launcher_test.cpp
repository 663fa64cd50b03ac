// --window starts the window program found beside the program or in its
// installed place; one that is missing or cannot run is told, status 2.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/process.h"

namespace {

TEST(WindowProgramStart, OneThatCannotBeStartedIsToldWithStatusTwo) {
  struct Row {
    const char* why;
    bool placeOne;  // a window program file beside the program, not executable
    std::string error;
  };
  const Row rows[] = {
      {"none beside the program or installed", false, "No such file or directory"},
      {"one there that may not be run", true, "Permission denied"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const TemporaryFolder alone;
    const std::filesystem::path folder = alone.path();
    const std::filesystem::path program = folder / "voltaquintessence";
    std::filesystem::copy_file(VOLTAQ_BINARY, program);
    const std::string window = (folder / "voltaquintessence-window").string();
    if (row.placeOne) WriteWholeFile(window, "#!/bin/sh\nexit 0\n");

    const ProcessResult result = RunProcess({program.string(), "--window"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "voltaquintessence: cannot start the window program " + window + ": " + row.error + "\n");
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
