// The beep: the square wave's samples, and one tone reaching SDL's audio
// layer (its disk driver, writing to a pipe the test reads) for every beep
// of the program.
#include "host/window/beep.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/host/window/test_support.h"
#include "tests/scripted_host.h"

namespace {

using namespace window_test;

TEST(WindowBeep, SquareToneStartsHighAndAlternatesEveryHalfPeriod) {
  const std::vector<std::int16_t> tone = SquareTone(8000, 800, std::chrono::milliseconds{250}, 1000);
  ASSERT_EQ(tone.size(), 2000u);
  // 8000 / 1600 = 5 samples a half period.
  for (std::size_t i = 0; i < tone.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(tone[i], (i / 5) % 2 == 0 ? 1000 : -1000);
  }
  EXPECT_EQ(SquareTone(44100, 800, std::chrono::milliseconds{250}, 6000).size(), 11025u);
}

TEST(WindowBeep, EveryBeepOfTheProgramReachesTheAudioLayerOnce) {
  const TemporaryFolder folder;
  const std::string dir = folder.path(), fifo = dir + "/audio";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Held open for reading and writing, so that each opening of the device
  // finds a reader and no closing ends the stream.
  const int audio = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(audio, 0);
  // Title, main menu, a wrong choice and the main menu again: four beeps.
  const std::string script = "\n9\n";
  WriteWholeFile(dir + "/keys", script);
  const int beeps = Headless(KeysOf(script), dir).beeps;
  ASSERT_EQ(beeps, 4);
  const ScopedEnvironment noDisplay(kNoDisplay);
  const ScopedEnvironment environment({"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + fifo,
                                       "VOLTAQ_WINDOW_KEYS=" + dir + "/keys", WithoutLeakCheck()});
  Child program(ProbedWindow(), OutputTo(dir + "/output"));
  long toneSamples = 0;
  std::vector<std::int16_t> buffer(4096);
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  while (!program.Poll() && std::chrono::steady_clock::now() < giveUp) {
    pollfd wait{audio, POLLIN, 0};
    if (poll(&wait, 1, 20) <= 0) continue;
    const ssize_t got = read(audio, buffer.data(), buffer.size() * sizeof buffer[0]);
    for (ssize_t i = 0; i < got / 2; ++i) toneSamples += buffer[i] != 0;
  }
  for (ssize_t got; (got = read(audio, buffer.data(), buffer.size() * sizeof buffer[0])) > 0;)
    for (ssize_t i = 0; i < got / 2; ++i) toneSamples += buffer[i] != 0;
  close(audio);
  EXPECT_EQ(program.Wait(), 1) << ReadWholeFile(dir + "/output");
  EXPECT_EQ(toneSamples, beeps * 11025L);
}

}  // namespace
