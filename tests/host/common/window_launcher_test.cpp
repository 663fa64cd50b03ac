// --window starts the window program found beside the program or in its
// installed place; one that is missing (the package that brings it is not
// installed) or cannot run is told, status 2.
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/process.h"

namespace {

TEST(WindowProgramStart, OneThatCannotBeStartedIsToldWithStatusTwo) {
  struct Row {
    const char* why;
    bool placeOne;  // a window program file beside the program, not executable
    std::string (*message)(const std::filesystem::path& folder);  // the program's folder
  };
  const Row rows[] = {
      {"none beside the program or installed: the package to install", false,
       [](const std::filesystem::path& folder) {
         return "'--window' needs the window program, which is not installed (" + folder.parent_path().string() +
                "/libexec/voltaquintessence/voltaquintessence-window): install the package voltaquintessence-window";
       }},
      {"one there that may not be run", true,
       [](const std::filesystem::path& folder) {
         return "cannot start the window program " + (folder / "voltaquintessence-window").string() +
                ": Permission denied";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const TemporaryFolder alone;
    const std::filesystem::path folder = alone.path();
    const std::filesystem::path program = folder / "voltaquintessence";
    std::filesystem::copy_file(VOLTAQ_BINARY, program);
    if (row.placeOne) WriteWholeFile((folder / "voltaquintessence-window").string(), "#!/bin/sh\nexit 0\n");

    const ProcessResult result = RunProcess({program.string(), "--window"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "voltaquintessence: " + row.message(folder) + "\n");
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
