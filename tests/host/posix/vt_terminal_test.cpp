#include "host/posix/vt_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host/posix/terminfo.h"

namespace quilmar::posix {
namespace {

// What the renderer sends, read back through a pipe.
class Sent {
 public:
  Sent() {
    EXPECT_EQ(::pipe(ends_), 0);
    ::fcntl(ends_[0], F_SETFL, O_NONBLOCK);
  }
  ~Sent() {
    ::close(ends_[0]);
    ::close(ends_[1]);
  }
  int descriptor() const { return ends_[1]; }
  std::string take() {
    std::string bytes;
    char buffer[65536];
    ssize_t count;
    while ((count = ::read(ends_[0], buffer, sizeof buffer)) > 0)
      bytes.append(buffer, static_cast<std::size_t>(count));
    return bytes;
  }

 private:
  int ends_[2] = {-1, -1};
};

TEST(VtTerminal, ARedrawSendsOnlyWhatChanged) {
  Sent sent;
  VtTerminal renderer(nullptr, sent.descriptor(), 25, 80, true, true);
  ScreenModel screen;
  screen.set_colours(14, 1);
  screen.clear();
  renderer.present(screen);
  const std::string first = sent.take();
  EXPECT_EQ(first.substr(0, 5), "\x1b[?7l");                  // auto-wrap off before drawing
  EXPECT_NE(first.find("\x1b[0;93;44m"), std::string::npos);  // yellow on blue, ANSI order

  renderer.present(screen);
  EXPECT_EQ(sent.take(), "");  // nothing changed, nothing sent (the cursor is where it was)

  screen.locate(19, 22);
  screen.print("ab");
  renderer.present(screen);
  EXPECT_EQ(sent.take(), "\x1b[19;22Hab");  // the two cells, and the cursor stays after them
}

TEST(VtTerminal, GlyphsColoursAndTheWayOut) {
  Sent sent;
  VtTerminal renderer(nullptr, sent.descriptor(), 25, 80, true, true);
  ScreenModel screen;
  screen.set_colours(20, 4);  // blinking red on red: 16 + 4
  screen.locate(1, 1);
  screen.print(std::string("\xB1\xC9", 2));
  renderer.finish(screen);
  // Handed back with the cursor on the row below the last one written, for the prompt.
  // The way out: attributes and auto-wrap back, the cursor below the screen, and from there down
  // the terminal in its own colours.
  EXPECT_EQ(sent.take(),
            "\x1b[?7l\x1b[1;1H\x1b[0;31;41;5m\u2592\u2554\x1b[0m\x1b[?7h\x1b[2;1H\x1b[J");
}

TEST(VtTerminal, AsciiStandInsWithoutUtf8) {
  Sent sent;
  VtTerminal renderer(nullptr, sent.descriptor(), 25, 80, false, true);
  ScreenModel screen;
  screen.locate(1, 1);
  screen.print(std::string("\xB1\xDB\xDC\xDF\xCD\xB3\xD5", 7));
  renderer.present(screen);
  const std::string bytes = sent.take();
  EXPECT_NE(bytes.find("##_\"=|+"), std::string::npos);
}

TEST(VtTerminal, TheCellAtRow25Column80IsDrawnWithoutAScroll) {
  Sent sent;
  VtTerminal renderer(nullptr, sent.descriptor(), 25, 80, true, true);
  ScreenModel screen;
  screen.locate(25, 80);
  screen.print("x");
  renderer.present(screen);
  // Drawn with auto-wrap off, and the cursor put back on column 80 rather than beyond it.
  EXPECT_EQ(sent.take(), "\x1b[?7l\x1b[25;80H\x1b[0;37;40mx\x1b[25;80H");
}

TEST(VtTerminal, ALargerTerminalIsBlankedOutsideTheModel) {
  Sent sent;
  VtTerminal renderer(nullptr, sent.descriptor(), 40, 120, true, true);
  ScreenModel screen;
  screen.clear();
  renderer.present(screen);
  const std::string first = sent.take();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_NE(first.find("\x1b[" + std::to_string(row) + ";81H\x1b[K"), std::string::npos) << row;
  }
  EXPECT_NE(first.find("\x1b[26;1H\x1b[J"), std::string::npos);
  screen.locate(3, 3);
  screen.print("x");
  renderer.present(screen);
  EXPECT_EQ(sent.take().find("\x1b[K"), std::string::npos) << "only the first present blanks";
}

TEST(VtTerminal, ASmallerTerminalShowsWhatFitsAndScrollsOnceAtTheEnd) {
  Sent sent;
  VtTerminal renderer(nullptr, sent.descriptor(), 24, 80, true, true);
  ScreenModel screen;
  screen.locate(25, 1);
  screen.print("hidden");
  screen.locate(24, 1);
  screen.print("seen");
  renderer.finish(screen);
  const std::string bytes = sent.take();
  EXPECT_EQ(bytes.find("hidden"), std::string::npos);
  EXPECT_EQ(bytes.find("\x1b[25;"), std::string::npos);
  EXPECT_NE(bytes.find("seen"), std::string::npos);
  // The row below would be 26: the terminal's last row and one line feed instead, the only
  // scroll, so that the prompt lands on a clean row.
  EXPECT_EQ(bytes.find('\n'), bytes.size() - 4) << "a line feed before the end";
  EXPECT_EQ(bytes.substr(bytes.size() - 11), "\x1b[24;1H\n\x1b[J");
}

TEST(VtTerminal, AMonochromeDisplaySendsNoColours) {
  Sent sent;
  VtTerminal renderer(nullptr, sent.descriptor(), 25, 80, true, false);
  ScreenModel screen;
  screen.set_colours(7, 0);
  screen.locate(1, 1);
  screen.print("a");
  screen.set_colours(15, 0);
  screen.print("b");
  renderer.present(screen);
  EXPECT_EQ(sent.take(), "\x1b[?7l\x1b[1;1H\x1b[0ma\x1b[0;1mb");
}

TEST(Locale, UtfEightFromTheLocaleName) {
  struct Case {
    const char* name;
    bool utf8;
  };
  const Case cases[] = {
      {"C.UTF-8", true},
      {"en_US.utf8", true},
      {"de_DE.UTF-8@euro", true},
      {"C", false},
      {"", false},
      {"POSIX", false},
      {"en_US", false},
      {"en_US.ISO-8859-1", false},
      {"fr_FR@euro", false},
  };
  for (const Case& c : cases) EXPECT_EQ(locale_is_utf8(c.name), c.utf8) << c.name;
}

}  // namespace
}  // namespace quilmar::posix
