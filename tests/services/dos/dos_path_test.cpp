#include "services/dos/dos_path.h"

#include <gtest/gtest.h>

#include "services/dos/dos_error.h"
#include "support/run_error_code.h"

namespace quilmar {
namespace {

using testing::code_of;

TEST(DosPath, NormalForm) {
  const std::vector<PathComponent> current = {{"BBS", "bbs", "BBS"}, {"NODE1", "node1", "NODE1"}};
  struct Case {
    const char* typed;
    const char* normal;  // nullptr: raises 64
  };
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
      {"a b", "C:\\BBS\\NODE1\\A B"},
  };
  for (const Case& c : cases) {
    const DriveAndRest parts = split_drive(c.typed);
    NormalPath path;
    const int code = code_of([&] { path = normalise_dos_path(parts.rest, 'C', current, false); });
    EXPECT_EQ(code, c.normal == nullptr ? 64 : 0) << c.typed << " gave " << path.text();
    if (c.normal != nullptr) {
      EXPECT_EQ(path.text(), c.normal) << c.typed;
    }
  }
}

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
  EXPECT_EQ(normalise_dos_path(path, 'C', {}, false).text().size(), 128u);
  EXPECT_THROW(normalise_dos_path(path + "\\A", 'C', {}, false), RunError);
}

TEST(DosPath, WildcardsOnlyInTheLastComponentWhenAllowed) {
  EXPECT_EQ(normalise_dos_path("\\x\\*.def", 'C', {}, true).text(), "C:\\X\\*.DEF");
  EXPECT_THROW(normalise_dos_path("\\x*\\a.def", 'C', {}, true), RunError);
}

TEST(DosPath, WildcardMatch) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.DEF", "DORINFO1.DEF", true}, {"*.*", "DOOR.SYS", true},
      {"*", "DOOR.SYS", false},        {"*", "README", true},
      {"DOOR.SY?", "DOOR.SYS", true},  {"DOOR.SY?", "DOOR.SY", true},
      {"D??R.SYS", "DOOR.SYS", true},  {"D?R.SYS", "DOOR.SYS", false},
      {"DOOR.SYS", "DOOR.SYT", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
  }
}

}  // namespace
}  // namespace quilmar
