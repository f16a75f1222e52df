/*
 * Feeds read_settings hand-made environments and checks which entries reach which field of
 * Settings. The real environment is never consulted, so the results do not depend on the machine,
 * and the letter-case rule of either platform can be tested on both.
 */
#include "host/settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace quilmar {
namespace {

// The reader gets no count, so the list must end in a null pointer, as environ does. Taking the
// vector by value lets the helper append it.
Settings from(std::vector<const char*> entries, bool ignore_case = false) {
  entries.push_back(nullptr);
  return read_settings(entries.data(), ignore_case);
}

TEST(ReadSettings, EachNameGoesToItsSetting) {
  const Settings settings =
      from({"PATH=/bin", "QUILMAR_PASSWORD=SECRET", "QUILMAR_DRIVE_C=/srv/bbs", "QUILMAR_DRIVE_Z=/",
            "NO_COLOR=1", "QUILMAR_SOUND=off", "TERM=xterm", "QUILMAR_NODE=3",
            "QUILMAR_DORINFO=DORINFO3.DEF", "LANG=C.UTF-8"});
  EXPECT_EQ(settings.password, "SECRET");
  EXPECT_EQ(settings.drive_root('C'), "/srv/bbs");
  EXPECT_EQ(settings.drive_root('Z'), "/");
  EXPECT_EQ(settings.drive_root('D'), "");
  EXPECT_TRUE(settings.no_colour);
  EXPECT_TRUE(settings.sound_off);
  EXPECT_EQ(settings.terminal_type, "xterm");
  EXPECT_EQ(settings.node, "3");
  EXPECT_EQ(settings.dorinfo_name, "DORINFO3.DEF");
  EXPECT_EQ(settings.character_locale, "C.UTF-8");
}

TEST(ReadSettings, EmptyValuesAndNearMissesAreUnset) {
  // Nothing here may set a field: empty values, a drive name with no letter, two letters or a
  // digit, an entry that starts with the equals sign, and one without any.
  const Settings settings =
      from({"NO_COLOR=", "QUILMAR_PASSWORD=", "QUILMAR_SOUND=on", "QUILMAR_DRIVE_=/x",
            "QUILMAR_DRIVE_CC=/x", "QUILMAR_DRIVE_1=/x", "=C:=C:\\", "TERM", "quilmar_node=2"});
  EXPECT_FALSE(settings.no_colour);
  EXPECT_EQ(settings.password, "");
  EXPECT_FALSE(settings.sound_off);
  for (char drive = 'A'; drive <= 'Z'; ++drive) EXPECT_EQ(settings.drive_root(drive), "");
  EXPECT_EQ(settings.terminal_type, "");
  EXPECT_EQ(settings.node, "") << "names match exactly on Linux";
}

TEST(ReadSettings, SoundOffInAnyLetterCase) {
  struct Case {
    const char* entry;
    bool off;
  };
  // The whole value must match, so a trailing blank is enough to leave the sound on.
  const Case cases[] = {
      {"QUILMAR_SOUND=off", true}, {"QUILMAR_SOUND=OFF", true},   {"QUILMAR_SOUND=oFf", true},
      {"QUILMAR_SOUND=of", false}, {"QUILMAR_SOUND=off ", false}, {"QUILMAR_SOUND=0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(from({c.entry}).sound_off, c.off) << c.entry;
}

TEST(ReadSettings, TheCharacterSetTakesLcAllThenLcCtypeThenLang) {
  struct Case {
    std::vector<const char*> entries;
    const char* locale;
  };
  // Rank decides, not position: LANG comes first in the list and still loses. An empty LC_ALL
  // counts as unset and lets LANG through.
  const Case cases[] = {
      {{"LANG=C", "LC_CTYPE=de_DE.UTF-8", "LC_ALL=fr_FR.ISO-8859-1"}, "fr_FR.ISO-8859-1"},
      {{"LANG=C", "LC_CTYPE=de_DE.UTF-8"}, "de_DE.UTF-8"},
      {{"LC_ALL=", "LANG=C.UTF-8"}, "C.UTF-8"},
      {{}, ""},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(from(test.entries).character_locale, test.locale) << test.entries.size();
  }
}

TEST(ReadSettings, WindowsNamesIgnoreLetterCase) {
  // Only names ignore case: the drive letter d is filed under D, while values keep their spelling.
  const Settings settings =
      from({"Quilmar_Drive_d=D:\\BBS", "quilmar_password=x", "No_Color=1"}, true);
  EXPECT_EQ(settings.drive_root('D'), "D:\\BBS");
  EXPECT_EQ(settings.password, "x");
  EXPECT_TRUE(settings.no_colour);
}

}  // namespace
}  // namespace quilmar
