// The built program with --window: every frame it shows, read back from the
// renderer as drawn and scaled, equals the headless screenshot of the same
// keys, under SDL's offscreen driver (keys pushed as SDL events) and on a
// virtual X server (keys typed with xdotool); the window's resizing, full
// screen, closing, missing display, idle CPU and type-ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "host/common/key_script.h"
#include "tests/host/window/test_support.h"
#include "tests/host/window/x11_control.h"
#include "tests/scripted_host.h"

namespace {

using namespace window_test;

struct Session {
  const char* name;
  std::string script;
};

std::string SessionFile(const char* name) { return ReadWholeFile(std::string(VOLTAQ_SOURCE_DIR) + "/tests/sessions/" + name); }

// Title, main menu, information page, closing page, closing text mode; a
// resistor results page (Mode640); Ohm's law results; every editing key;
// *Break*.
std::vector<Session> Sessions() {
  return {
      {"info_and_quit", SessionFile("info_and_quit.keys")},
      {"resistor_results", SessionFile("resistor_results.keys")},
      {"ohms_law", "\n3\n1\n10\n5\n0\n\n3\n4\n0\n2\n4\n"},
      {"editing", SessionFile("editing.keys")},
      {"break", SessionFile("break.keys")},
      // Non-ASCII characters as typed text, in their code page 437 codes.
      {"non_ascii", "\n\xc3\xa9<Left><Ins>\xc3\xbc<End><BS><BS>1\n\n4\n\n"},
  };
}

class WindowProgram : public ::testing::Test {
 protected:
  void TearDown() override { program_.Stop(); }

  // A fresh directory for the frames of one run.
  std::string FrameDirectory(const std::string& name) {
    const std::string directory = dir_ + "/" + name;
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return directory;
  }

  // The window, its frames captured into `frames`, with these changes of
  // the environment.
  void StartWindow(const std::vector<std::string>& environment, const std::string& frames) {
    std::vector<std::string> changes = environment;
    changes.push_back("VOLTAQ_WINDOW_CAPTURE=" + frames);
    changes.push_back("SDL_AUDIODRIVER=dummy");
    changes.push_back(WithoutLeakCheck());
    const ScopedEnvironment scoped(changes);
    program_ = Child(BinaryCommand({"--window"}), OutputTo(frames + "/output"));
    ASSERT_TRUE(program_.started());
  }

  // Compares every frame that a key wait or the end showed with the headless
  // screenshot after as many keys; each key wait has its frame.
  void ExpectFramesMatchHeadless(const std::string& frames, const std::vector<Key>& keys) {
    std::map<int, bool> waited;
    for (const Frame& frame : Frames(frames)) {
      if (frame.reason != "wait" && frame.reason != "end") continue;
      SCOPED_TRACE(frame.reason + " after " + std::to_string(frame.keys) + " keys, frame " + frame.name);
      ASSERT_LE(frame.keys, static_cast<int>(keys.size()));
      const HeadlessScreen expected =
          Headless(std::vector<Key>(keys.begin(), keys.begin() + frame.keys), dir_);
      const PixelRect cursor = frame.cursor ? CursorOf(expected) : PixelRect{};
      EXPECT_EQ(frame.reason == "wait", frame.cursor) << "a key wait shows its cursor at once";
      EXPECT_TRUE(ShowsPixels(ReadPpm(frames + "/" + frame.name + ".ppm"), expected, cursor));
      if (frame.reason == "wait") waited[frame.keys] = true;
    }
    const HeadlessScreen whole = Headless(keys, dir_);
    // The program waits once before each key, and once more unless it ended.
    const int waits = whole.endedWith ? static_cast<int>(keys.size()) : static_cast<int>(keys.size()) + 1;
    for (int i = 0; i < waits; ++i) EXPECT_TRUE(waited[i]) << "no frame of the wait before key " << i + 1;
  }

  // The status the window ends with after the keys: the program's own when
  // it ended, else 1 for the window closed after the last key.
  int StatusAfter(const std::vector<Key>& keys) {
    const HeadlessScreen whole = Headless(keys, dir_);
    return whole.endedWith.value_or(1);
  }

  // The session's keys pushed as SDL events into the window under SDL's
  // offscreen driver; every frame compared.
  void RunOffscreen(const Session& session, std::vector<std::string> environment) {
    const std::vector<Key> keys = KeysOf(session.script);
    const std::string frames = FrameDirectory(session.name);
    WriteWholeFile(frames + "/keys", session.script);
    environment.push_back("SDL_VIDEODRIVER=offscreen");
    environment.push_back("VOLTAQ_WINDOW_KEYS=" + frames + "/keys");
    StartWindow(environment, frames);
    EXPECT_EQ(program_.Wait(), StatusAfter(keys)) << ReadWholeFile(frames + "/output");
    ExpectFramesMatchHeadless(frames, keys);
  }

  const TemporaryFolder folder_;
  const std::string dir_ = folder_.path();
  Child program_;
};

TEST_F(WindowProgram, OffscreenFramesEqualTheHeadlessScreenshots) {
  const ScopedEnvironment clean(kNoDisplay);
  for (const Session& session : Sessions()) {
    SCOPED_TRACE(session.name);
    RunOffscreen(session, {});
  }
}

// SDL's own software renderer, where no accelerated one can be had, scales
// in its own way; the pixels must come out the same.
TEST_F(WindowProgram, SoftwareRendererFramesEqualTheHeadlessScreenshotsToo) {
  const ScopedEnvironment clean(kNoDisplay);
  for (const Session& session : {Sessions()[0], Sessions()[1]}) {
    SCOPED_TRACE(session.name);
    RunOffscreen(session, {"SDL_RENDER_DRIVER=software"});
  }
}

// The window on the virtual display, found by its class, given the focus.
class XWindowProgram : public WindowProgram {
 protected:
  void SetUp() override {
    WindowProgram::SetUp();
    ASSERT_NO_FATAL_FAILURE(display_.Start());
    if (IsSkipped()) return;
  }

  void OpenWindow(const std::string& frames) {
    ASSERT_NO_FATAL_FAILURE(StartWindow({}, frames));
    const std::string found = display_.XDoTool({"search", "--sync", "--classname", "voltaquintessence"});
    ASSERT_FALSE(found.empty()) << ReadWholeFile(frames + "/output");
    window_ = std::stoul(found);
    display_.XDoTool({"windowfocus", "--sync", std::to_string(window_)});
  }

  // Types one key as a person would: text for a character, a key press for
  // the others.
  void Type(const Key& key) {
    static const std::map<KeyKind, const char*> names = {
        {KeyKind::Return, "Return"}, {KeyKind::Backspace, "BackSpace"}, {KeyKind::Delete, "Delete"},
        {KeyKind::Left, "Left"},     {KeyKind::Right, "Right"},         {KeyKind::Home, "Home"},
        {KeyKind::End, "End"},       {KeyKind::Insert, "Insert"},       {KeyKind::Escape, "Escape"},
        {KeyKind::Tab, "Tab"},       {KeyKind::Break, "ctrl+c"},
    };
    if (key.kind == KeyKind::Character)
      display_.XDoTool({"type", "--delay", "0", Utf8For(key.code)});
    else
      display_.XDoTool({"key", names.at(key.kind)});
  }

  void RequestClose() { ASSERT_TRUE(RequestWindowClose(display_.display(), window_)); }
  void Unfocus() { ASSERT_TRUE(TakeFocusAway(display_.display())); }

  std::optional<Frame> AwaitWait(const std::string& frames, int keys) {
    return AwaitFrame(frames, [&](const Frame& f) { return f.reason == "wait" && f.keys == keys; }, &program_);
  }

  VirtualDisplay display_;
  unsigned long window_ = 0;
};

TEST_F(XWindowProgram, TypedKeysShowTheHeadlessScreenshots) {
  const Session sessions[] = {
      Sessions()[0],
      Sessions()[1],
      Sessions()[2],
      Sessions()[3],
  };
  for (const Session& session : sessions) {
    SCOPED_TRACE(session.name);
    const std::vector<Key> keys = KeysOf(session.script);
    const std::string frames = FrameDirectory(session.name);
    ASSERT_NO_FATAL_FAILURE(OpenWindow(frames));
    // Each key when the program asks for it, as the headless host presses them.
    for (std::size_t i = 0; i < keys.size(); ++i) {
      ASSERT_TRUE(AwaitWait(frames, static_cast<int>(i))) << "no wait before key " << i + 1;
      Type(keys[i]);
    }
    // A session that does not end the program ends with the window closed.
    const std::optional<int> ended = Headless(keys, dir_).endedWith;
    if (!ended) {
      ASSERT_TRUE(AwaitWait(frames, static_cast<int>(keys.size())));
      RequestClose();
    }
    EXPECT_EQ(program_.Wait(), ended.value_or(1)) << ReadWholeFile(frames + "/output");
    ExpectFramesMatchHeadless(frames, keys);
  }
}

// Not only what the renderer drew: what the X server shows in the window,
// read back from the server, at the first size and at another shape.
TEST_F(XWindowProgram, TheServerShowsTheSamePixels) {
  const std::string frames = FrameDirectory("server");
  ASSERT_NO_FATAL_FAILURE(OpenWindow(frames));
  ASSERT_TRUE(AwaitWait(frames, 0));
  Type(Key::Named(KeyKind::Return));
  ASSERT_TRUE(AwaitWait(frames, 1));
  // Without the focus the cursor stands lit.
  ASSERT_NO_FATAL_FAILURE(Unfocus());
  const HeadlessScreen expected = Headless(KeysOf("\n"), dir_);
  struct Row {
    int width, height;
    PixelRect picture;
  };
  for (const Row& row : {Row{960, 720, {0, 0, 960, 720}}, Row{1000, 500, {167, 0, 666, 500}}}) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    display_.XDoTool({"windowsize", "--sync", std::to_string(window_), std::to_string(row.width),
                      std::to_string(row.height)});
    ASSERT_TRUE(AwaitFrame(frames, [&](const Frame& f) { return f.width == row.width && f.height == row.height; }));
    std::this_thread::sleep_for(300ms);  // drawn and settled
    const WindowPixels shown = GrabWindow(display_.display(), window_);
    ASSERT_EQ(shown.width, row.width);
    ASSERT_EQ(shown.height, row.height);
    EXPECT_TRUE(ShowsPixels(Image{shown.width, shown.height, shown.rgb}, row.picture, expected, CursorOf(expected)));
  }
}

TEST_F(XWindowProgram, ClosingTheWindowEndsWithStatusOne) {
  const std::string frames = FrameDirectory("close");
  ASSERT_NO_FATAL_FAILURE(OpenWindow(frames));
  ASSERT_TRUE(AwaitWait(frames, 0));
  RequestClose();
  EXPECT_EQ(program_.Wait(), 1);
  EXPECT_EQ(ReadWholeFile(frames + "/output"), "") << "nothing is reported on closing";
}

TEST_F(XWindowProgram, ResizeAndFullScreenKeepThePictureFourByThreeAndCentred) {
  const std::string frames = FrameDirectory("resize");
  ASSERT_NO_FATAL_FAILURE(OpenWindow(frames));
  const std::vector<Key> keys = KeysOf("\n2\n");  // the resistor menu: Mode320
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(AwaitWait(frames, static_cast<int>(i)));
    Type(keys[i]);
  }
  ASSERT_TRUE(AwaitWait(frames, static_cast<int>(keys.size())));
  const HeadlessScreen expected = Headless(keys, dir_);

  struct Row {
    const char* why;
    std::vector<std::string> action;  // xdotool arguments; empty: a key below
    const char* key;
    Size output;
    PixelRect picture;
    // Without a window manager (as on this X server) full screen is only
    // asked for: the window is drawn at the desktop's size, but the server
    // keeps its old size, so the pixels cannot be read back whole.
    bool comparePixels = true;
  };
  const std::string id = std::to_string(window_);
  const Row rows[] = {
      {"wider than 4:3", {"windowsize", "--sync", id, "1000", "500"}, nullptr, {1000, 500}, {167, 0, 666, 500}},
      {"taller than 4:3", {"windowsize", "--sync", id, "500", "700"}, nullptr, {500, 700}, {0, 162, 500, 375}},
      {"F11: full screen", {}, "F11", {1280, 1024}, {0, 32, 1280, 960}, false},
      {"Alt+Return: back to the window", {}, "alt+Return", {500, 700}, {0, 162, 500, 375}},
  };
  std::size_t seen = Frames(frames).size();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    if (row.key != nullptr)
      display_.XDoTool({"key", row.key});
    else
      display_.XDoTool(row.action);
    // The window is drawn at the new size; once the server has settled it,
    // the last frame holds the picture.
    ASSERT_TRUE(AwaitFrame(
        frames,
        [&](const Frame& f) { return f.name != "-" && f.width == row.output.width && f.height == row.output.height; },
        &program_, seen))
        << "no frame at " << row.output.width << "x" << row.output.height;
    std::this_thread::sleep_for(300ms);
    std::optional<Frame> frame;
    for (const Frame& f : Frames(frames))
      if (f.name != "-") frame = f;
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, row.output.width);
    EXPECT_EQ(frame->height, row.output.height);
    seen = Frames(frames).size();
    EXPECT_EQ(PictureRect(row.output), row.picture);
    if (row.comparePixels) {
      EXPECT_TRUE(ShowsPixels(ReadPpm(frames + "/" + frame->name + ".ppm"), row.picture, expected,
                            frame->cursor ? CursorOf(expected) : PixelRect{}));
    }
  }
  // None of those keys reached the answer.
  Type(Key::Named(KeyKind::Return));
  ASSERT_TRUE(AwaitWait(frames, static_cast<int>(keys.size()) + 1));
  EXPECT_EQ(program_.Poll(), std::nullopt);
}

TEST_F(XWindowProgram, WaitingForAKeyTakesNoCpuAndTheCursorBlinksOnlyWithFocus) {
  const std::string frames = FrameDirectory("idle");
  ASSERT_NO_FATAL_FAILURE(OpenWindow(frames));
  ASSERT_TRUE(AwaitWait(frames, 0));
  const auto blinks = [&] {
    int count = 0;
    for (const Frame& frame : Frames(frames)) count += frame.reason == "blink";
    return count;
  };
  // Focused: the cursor changes every quarter of a second.
  const int before = blinks();
  std::this_thread::sleep_for(2s);
  const int focusedBlinks = blinks() - before;
  // Eight on time; a loaded machine may be late with one at either end.
  EXPECT_GE(focusedBlinks, 6);
  EXPECT_LE(focusedBlinks, 10);

  const std::size_t framesBefore = Frames(frames).size();
  ASSERT_NO_FATAL_FAILURE(Unfocus());
  // The cursor stands lit once the focus has gone.
  ASSERT_TRUE(AwaitFrame(frames, [](const Frame& f) { return f.reason == "event" && f.cursor; }, &program_,
                         framesBefore));
  std::this_thread::sleep_for(500ms);  // the beep's device has long been closed
  const auto cpuTicks = [&] {
    std::istringstream stat(ReadWholeFile("/proc/" + std::to_string(program_.pid()) + "/stat"));
    std::string field;
    long ticks = 0;
    // utime and stime are fields 14 and 15; the name in field 2 has no blanks.
    for (int i = 1; i <= 15 && stat >> field; ++i)
      if (i >= 14) ticks += std::stol(field);
    return ticks;
  };
  const int blinksBefore = blinks();
  const long ticksBefore = cpuTicks();
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(cpuTicks() - ticksBefore, 0) << "CPU used while waiting for a key";
  EXPECT_EQ(blinks(), blinksBefore) << "the cursor blinked without focus";
}

TEST_F(XWindowProgram, TypeAheadIsKeptThroughThePauseAndDiscardedAtBreak) {
  const std::string frames = FrameDirectory("typeahead");
  ASSERT_NO_FATAL_FAILURE(OpenWindow(frames));
  ASSERT_TRUE(AwaitWait(frames, 0));
  Type(Key::Named(KeyKind::Return));
  ASSERT_TRUE(AwaitWait(frames, 1));
  // A wrong choice, then the next answer typed during the pause that follows.
  const std::vector<Key> keys = KeysOf("\n9\n1\n");
  for (std::size_t i = 1; i < keys.size(); ++i) Type(keys[i]);
  const std::optional<Frame> info = AwaitWait(frames, static_cast<int>(keys.size()));
  ASSERT_TRUE(info) << "the keys typed ahead were not all read";
  EXPECT_TRUE(ShowsPixels(ReadPpm(frames + "/" + info->name + ".ppm"), Headless(keys, dir_), CursorOf(Headless(keys, dir_))));

  // Back at the main menu, Ctrl+C; what is typed before "*Break*" asks for
  // its key is forgotten.
  Type(Key::Named(KeyKind::Return));
  ASSERT_TRUE(AwaitWait(frames, 6));
  Type(Key::Named(KeyKind::Break));
  ASSERT_TRUE(AwaitFrame(frames, [](const Frame& f) { return f.reason == "pause" && f.keys == 7; }, &program_));
  Type(Key::Character('x'));
  ASSERT_TRUE(AwaitWait(frames, 7));
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(program_.Poll(), std::nullopt) << "a key typed ahead ended *Break*";
  Type(Key::Character('y'));
  EXPECT_EQ(program_.Wait(), 130);
}

TEST(WindowWithoutDisplay, SaysSoAndEndsWithStatusTwo) {
  struct Row {
    const char* why;
    std::vector<std::string> environment;
    std::string messageStart;
  };
  const Row rows[] = {
      {"no display variable", {}, "voltaquintessence: no display to open a window on"},
      {"a display nobody serves", {"DISPLAY=:7391"}, "voltaquintessence: cannot open a window: the display DISPLAY=:7391 cannot be reached ("},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const TemporaryFolder folder;
    const std::string output = folder.File("output");
    const ScopedEnvironment noDisplay(kNoDisplay);
    const ScopedEnvironment environment(row.environment);
    const ScopedEnvironment noLeakCheck({WithoutLeakCheck()});
    Child program(BinaryCommand({"--window"}), OutputTo(output));
    EXPECT_EQ(program.Wait(), 2);
    const std::string message = ReadWholeFile(output);
    EXPECT_EQ(message.rfind(row.messageStart, 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
}

}  // namespace
