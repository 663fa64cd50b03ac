/*
 * Checks the bytes sent to a terminal for glyphs, from the choice of a character set up to whole
 * frames of the running program. The first tests settle which environment variable names the
 * locale and what its codeset tells; the next compares the bytes for a character set known by name
 * with those from the loaded locale. The last starts the program on a pseudo-terminal and compares
 * its output with recorded frames. Locale and environment belong to the whole process, so the test
 * that sets variables restores them and the one that loads locales ends in the C locale.
 */
#include "host/terminal/glyph_bytes.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <string>
#include <vector>

#include "tests/host/terminal/pty.h"
#include "tests/host/terminal/terminfo_fixture.h"
#include "tests/process.h"

namespace {

using namespace std::chrono_literals;

// A terminal with a line-drawing set in the terminfo style: one sequence switches to it, another
// back to ASCII, and each pair gives a VT100 letter and the byte that draws it. Here q and x are
// the straight lines and l, k, m and j the corners, so the remaining line glyphs have to find
// another way.
TerminalCapabilities WithLines() {
  TerminalCapabilities c;
  c.lineDrawingOn = "\033(0";
  c.lineDrawingOff = "\033(B";
  c.lineDrawingPairs = "qqxxllkkmmjj";  // no tees, no cross
  return c;
}

}  // namespace

TEST(CharacterSetNamed, TheCodesetOfTheNameTellsWhereItCan) {
  struct Case {
    const char* name;
    NamedCharacterSet set;
  };
  // The codeset is what follows the dot, without a modifier such as @euro, and neither case nor
  // the hyphen in UTF-8 matters. A name without a codeset, such as en_US, leaves the decision to
  // the locale, and utf16 shows that beginning with utf is not enough.
  const Case cases[] = {
      {"C.UTF-8", NamedCharacterSet::Utf8},
      {"C.utf8", NamedCharacterSet::Utf8},
      {"en_US.UTF-8", NamedCharacterSet::Utf8},
      {"de_DE.utf-8@euro", NamedCharacterSet::Utf8},
      {"", NamedCharacterSet::Ascii},
      {"C", NamedCharacterSet::Ascii},
      {"POSIX", NamedCharacterSet::Ascii},
      {"en_US", NamedCharacterSet::LocaleDecides},
      {"de_DE.ISO-8859-1", NamedCharacterSet::LocaleDecides},
      {"ja_JP.eucJP", NamedCharacterSet::LocaleDecides},
      {"xx.utf16", NamedCharacterSet::LocaleDecides},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CharacterSetNamed(c.name), c.set);
  }
}

TEST(LocaleNameOfCharacters, LcAllThenLcCtypeThenLang) {
  struct Case {
    const char *all, *ctype, *lang;
    std::string name;
  };
  const Case cases[] = {
      {"C", "en_US.UTF-8", "de_DE", "C"},
      {nullptr, "en_US.UTF-8", "de_DE", "en_US.UTF-8"},
      {"", "", "de_DE", "de_DE"},  // set but empty counts as unset
      {nullptr, nullptr, nullptr, ""},
  };
  const auto value = [](const char* name) { return getenv(name) ? std::string(getenv(name)) : std::string(); };
  // Copies, because the pointers from getenv may not outlive the setenv and unsetenv calls below.
  const std::string saved[] = {value("LC_ALL"), value("LC_CTYPE"), value("LANG")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* values[] = {c.all, c.ctype, c.lang};
    const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) {
        setenv(names[i], values[i], 1);
      } else {
        unsetenv(names[i]);
      }
    }
    EXPECT_EQ(LocaleNameOfCharacters(), c.name);
  }
  const char* names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  for (int i = 0; i < 3; ++i) {
    // An empty copy stands for a variable that was unset or empty. Both are restored as unset,
    // which the lookup tested here treats alike.
    if (saved[i].empty()) {
      unsetenv(names[i]);
    } else {
      setenv(names[i], saved[i].c_str(), 1);
    }
  }
}

// Known from its name, a character set gives exactly the bytes its loaded
// locale gives, so that not loading it changes nothing.
TEST(GlyphBytes, ANamedCharacterSetGivesWhatItsLoadedLocaleGives) {
  struct Case {
    const char* locale;
    NamedCharacterSet named;
  };
  const Case cases[] = {{"C.UTF-8", NamedCharacterSet::Utf8}, {"C", NamedCharacterSet::Ascii}};
  // Run with and without a line-drawing set, because the flag from LineDrawing is compared as well
  // as the bytes.
  for (const TerminalCapabilities& capabilities : {WithLines(), TerminalCapabilities{}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.locale) + (capabilities.lineDrawingPairs.empty() ? "" : ", line set"));
      // Every glyph asked for while the locale is loaded.
      ASSERT_NE(std::setlocale(LC_CTYPE, c.locale), nullptr);
      const GlyphBytes loaded(NamedCharacterSet::LocaleDecides, capabilities);
      // Holds copies of the results, since the locale they come from is gone by the time they are
      // compared.
      std::vector<std::pair<std::string, bool>> shown;
      for (int number = 0; number < GlyphBytes::kGlyphs; ++number)
        shown.emplace_back(loaded.Of(static_cast<Glyph>(number)), loaded.LineDrawing(static_cast<Glyph>(number)));
      // Back to the C locale before the second object is made, so that its UTF-8 bytes can come
      // only from the name it was given and not from a locale still loaded.
      std::setlocale(LC_CTYPE, "C");
      const GlyphBytes named(c.named, capabilities);
      for (int number = 0; number < GlyphBytes::kGlyphs; ++number) {
        SCOPED_TRACE("glyph " + std::to_string(number));
        const auto glyph = static_cast<Glyph>(number);
        EXPECT_EQ(named.Of(glyph), shown[static_cast<std::size_t>(number)].first);
        EXPECT_EQ(named.LineDrawing(glyph), shown[static_cast<std::size_t>(number)].second);
      }
    }
  }
}

// The program in a terminal of the tests' own description: its first
// frame, the main menu and a typed é, in UTF-8, ASCII and Latin-1, as the
// frames in frames/ that the program drew before it read its locale's
// character set from the locale's name (drawn with kTestTerminal).
TEST(GlyphBytes, TheProgramDrawsTheSameFramesInEachLocale) {
  const CompiledTerminfo terminfo(kTestTerminal);
  if (terminfo.folder().empty()) GTEST_SKIP() << "tic cannot compile the test terminal";
  // A Latin-1 locale of our own, where the system's locale sources allow.
  const TemporaryFolder localeFolder;
  // The folder has to live until the last case has run, because LOCPATH points the program at it.
  const std::string& locales = localeFolder.path();
  const bool latin1 = OnPath("localedef") &&
                      RunProcess({"localedef", "-i", "en_US", "-f", "ISO-8859-1", locales + "/en_US.ISO-8859-1"}, "",
                                 true).status <= 1;  // 1: warnings only
  struct Case {
    const char* name;
    std::vector<std::string> environment;
    const char* frames;
  };
  const Case cases[] = {
      {"LC_ALL=C.UTF-8", {"LC_ALL=C.UTF-8"}, "utf-8"},
      {"LANG=C.UTF-8", {"LANG=C.UTF-8"}, "utf-8"},
      {"LC_ALL=C", {"LC_ALL=C"}, "c"},
      {"LC_CTYPE=C over LANG=C.UTF-8", {"LC_CTYPE=C", "LANG=C.UTF-8"}, "c"},
      {"no locale at all", {}, "c"},
      {"Latin-1", {"LOCPATH=" + locales, "LC_ALL=en_US.ISO-8859-1"}, "latin-1"},
  };
  const std::string frames = std::string(VOLTAQ_SOURCE_DIR) + "/tests/host/terminal/frames/";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.frames) == "latin-1" && !latin1) continue;  // no locale sources (Debian: locales)
    // The program gets exactly these settings, so the locale variables of whoever runs the tests
    // cannot change the frames.
    std::vector<std::string> environment = {"TERM=vq-test", "TERMINFO=" + terminfo.folder(), "PATH=/usr/bin:/bin"};
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    PtyChild program(25, 80, [&] {
      // The pointers lead into the strings of environment, which is complete by now and outlives
      // the call. execve needs the list to end in a null pointer, and it returns only if it fails.
      std::vector<char*> envp;
      for (std::string& setting : environment) envp.push_back(setting.data());
      envp.push_back(nullptr);
      char* argv[] = {const_cast<char*>(VOLTAQ_BINARY), nullptr};
      execve(VOLTAQ_BINARY, argv, envp.data());
    });
    // The steps build on each other: the title appears without input, Return leads to the main
    // menu, and the é is typed there. It is sent as the same two UTF-8 bytes in every case,
    // whatever the locale.
    const struct {
      const char* frame;
      const char* typed;
    } steps[] = {{"title", ""}, {"main-menu", "\r"}, {"typed", "\xc3\xa9"}};
    for (const auto& step : steps) {
      SCOPED_TRACE(step.frame);
      const std::string expected = ReadWholeFile(frames + c.frames + "." + step.frame);
      // Without this, an empty recording would match a program that draws nothing.
      ASSERT_FALSE(expected.empty());
      program.Type(step.typed);
      EXPECT_EQ(program.Read(2s, expected), expected);
    }
    kill(program.pid(), SIGTERM);
    program.Finish();
  }
}
