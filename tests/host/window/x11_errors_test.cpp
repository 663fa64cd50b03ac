// The window's X error handler: an event sent to a window that is gone (SDL's
// wakeup of its own wait, racing the window's close) passes without a word;
// every other error still reaches the handler installed before it.
#include "host/window/x11_errors.h"

#include "tests/host/window/test_support.h"
#include "tests/host/window/x11_control.h"

#include <ostream>

void PrintTo(const ReportedError& error, std::ostream* out) {
  *out << "error " << error.errorCode << " of request " << error.requestCode;
}

namespace {

TEST(X11Errors, AnEventToAGoneWindowPassesAndEveryOtherErrorIsHandedOn) {
  window_test::VirtualDisplay server;
  ASSERT_NO_FATAL_FAILURE(server.Start());
  if (testing::Test::IsSkipped()) return;
  bool opened = false;
  // Installed twice, as a program that opens a second window would: the
  // handler does not hand errors on to itself.
  const auto installTwice = [] {
    LetEventsToGoneWindowsPass();
    LetEventsToGoneWindowsPass();
  };
  const std::vector<ReportedError> reported = ErrorsHandedOnAfter(installTwice, server.display(), opened);
  ASSERT_TRUE(opened);
  EXPECT_EQ(reported, (std::vector<ReportedError>{{kBadWindowError, kMapWindowRequest}}));
}

}  // namespace
