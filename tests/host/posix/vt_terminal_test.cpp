#include "host/posix/vt_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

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
  VtTerminal renderer(sent.descriptor(), true, true);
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
  VtTerminal renderer(sent.descriptor(), true, true);
  ScreenModel screen;
  screen.set_colours(20, 4);  // blinking red on red: 16 + 4
  screen.locate(1, 1);
  screen.print(std::string("\xB1\xC9", 2));
  renderer.finish(screen);
  EXPECT_EQ(sent.take(), "\x1b[?7l\x1b[1;1H\x1b[0;31;41;5m\u2592\u2554\x1b[0m\x1b[?7h");
}

TEST(VtTerminal, AsciiStandInsWithoutUtf8) {
  Sent sent;
  VtTerminal renderer(sent.descriptor(), false, true);
  ScreenModel screen;
  screen.locate(1, 1);
  screen.print(std::string("\xB1\xDB\xDC\xDF\xCD\xB3\xD5", 7));
  renderer.present(screen);
  const std::string bytes = sent.take();
  EXPECT_NE(bytes.find("##_\"=|+"), std::string::npos);
}

TEST(VtTerminal, TheCellAtRow25Column80IsDrawnWithoutAScroll) {
  Sent sent;
  VtTerminal renderer(sent.descriptor(), true, true);
  ScreenModel screen;
  screen.locate(25, 80);
  screen.print("x");
  renderer.present(screen);
  // Drawn with auto-wrap off, and the cursor put back on column 80 rather than beyond it.
  EXPECT_EQ(sent.take(), "\x1b[?7l\x1b[25;80H\x1b[0;37;40mx\x1b[25;80H");
}

}  // namespace
}  // namespace quilmar::posix

namespace quilmar::posix {
namespace {

TEST(StreamOutput, WritesThePrintedBytesAtEachPresent) {
  Sent sent;
  StreamOutput stream(sent.descriptor());
  const ScreenModel screen;
  stream.printed("Error 62\r\n");
  EXPECT_EQ(sent.take(), "");  // nothing before the present
  stream.present(screen);
  stream.printed("\xB1");
  stream.finish(screen);
  EXPECT_EQ(sent.take(), "Error 62\r\n\xB1");
}

}  // namespace
}  // namespace quilmar::posix
