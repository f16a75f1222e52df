/*
 * Typed paths are turned into a full upper-case DOS form in two steps: split_drive takes off a
 * drive letter, then normalise_dos_path joins the rest to the current directory and shortens the
 * names. A path that breaks the rules gives an empty optional instead of an error. The separator
 * helpers work on plain text and are tested apart from this.
 */
#include "services/dos/dos_path.h"

#include <gtest/gtest.h>

namespace quilmar {
namespace {

TEST(DosPath, NormalForm) {
  const std::vector<PathComponent> current = {{"BBS", "bbs", "BBS"}, {"NODE1", "node1", "NODE1"}};
  struct Case {
    const char* typed;
    const char* normal;  // nullptr: no normal form, a bad file name
  };
  // A name keeps eight characters and the next three spill into the extension: "mygreatgame"
  // becomes MYGREATG.AME. In "abcdefghij.txt" the spill "IJ" is already the extension, so "txt" is
  // dropped. Each ".." removes one component, and going above the root is an error: the current
  // directory is two deep, so three of them fail. A blank within a name is allowed.
  const Case cases[] = {
      {"dorinfo1.def", "C:\\BBS\\NODE1\\DORINFO1.DEF"},
      {"\\doors\\door.sys", "C:\\DOORS\\DOOR.SYS"},
      {"/srv/bbs/node1/dorinfo1.def", "C:\\SRV\\BBS\\NODE1\\DORINFO1.DEF"},
      {"..\\door.sys", "C:\\BBS\\DOOR.SYS"},
      {".\\a\\.\\b", "C:\\BBS\\NODE1\\A\\B"},
      {"\\", "C:\\"},
      {"", "C:\\BBS\\NODE1"},
      {"mygreatgame", "C:\\BBS\\NODE1\\MYGREATG.AME"},
      {"abcdefghij.txt", "C:\\BBS\\NODE1\\ABCDEFGH.IJ"},
      {"readme.text", "C:\\BBS\\NODE1\\README.TEX"},
      {"name.", "C:\\BBS\\NODE1\\NAME"},
      {"\\..", nullptr},
      {"..\\..\\..", nullptr},
      {".hidden", nullptr},
      {"a+b", nullptr},
      {"a,b", nullptr},
      {"a;b", nullptr},
      {"ab:c", nullptr},
      {"a\"b", nullptr},
      {"a<b", nullptr},
      {"a|b", nullptr},
      {"a[b]", nullptr},
      {"a[b", nullptr},
      {"a]b", nullptr},
      {"a=b", nullptr},
      {"a>b", nullptr},
      {"a\tb", nullptr},
      {"door*.sys", nullptr},
      {"door.sy?", nullptr},
      {"\\x*\\a.def", nullptr},
      {"a b", "C:\\BBS\\NODE1\\A B"},
  };
  for (const Case& c : cases) {
    // The drive has to come off first, because a colon left in the rest makes a bad name, as
    // "ab:c" shows.
    const DriveAndRest parts = split_drive(c.typed);
    const std::optional<NormalPath> path = normalise_dos_path(parts.rest, 'C', current);
    EXPECT_EQ(path.has_value(), c.normal != nullptr) << c.typed << " gave " << path->text();
    if (c.normal != nullptr && path) {
      EXPECT_EQ(path->text(), c.normal) << c.typed;
    }
  }
}

// A drive is one letter followed by a colon, returned in upper case; anything else gives '\0',
// including the digit in "1:x".
TEST(DosPath, DriveLetters) {
  EXPECT_EQ(split_drive("d:\\doors").drive, 'D');
  EXPECT_EQ(split_drive("d:\\doors").rest, "\\doors");
  EXPECT_EQ(split_drive("C:").drive, 'C');
  EXPECT_EQ(split_drive("\\doors").drive, '\0');
  EXPECT_EQ(split_drive("1:x").drive, '\0');
}

TEST(DosPath, AtMost128Characters) {
  std::string path;
  while (path.size() + 9 <= 126) path += "\\AAAAAAAA";  // "C:" and 14 components of 9
  EXPECT_EQ(normalise_dos_path(path, 'C', {})->text().size(), 128u);
  // The limit includes the drive: 2 + 126 characters just fit, and two more make 130.
  EXPECT_FALSE(normalise_dos_path(path + "\\A", 'C', {}));
}

TEST(DosPath, TrailingSeparators) {
  // Separators of both kinds are stripped from the end until none is left, so the root becomes
  // empty. Adding one is safe to repeat, since an existing backslash isn't doubled.
  EXPECT_EQ(without_trailing_separators("C:\\BBS\\/"), "C:\\BBS");
  EXPECT_EQ(without_trailing_separators("\\"), "");
  EXPECT_EQ(with_trailing_backslash("C:\\DOORS"), "C:\\DOORS\\");
  EXPECT_EQ(with_trailing_backslash("C:\\DOORS\\"), "C:\\DOORS\\");
  EXPECT_EQ(with_trailing_backslash("C:"), "C:\\");
  EXPECT_EQ(with_trailing_backslash(""), "");  // the current directory stays as it is
}

}  // namespace
}  // namespace quilmar
