/*
 * Holds the table of directory-name cases, builds the tree they run in and judges each run by
 * comparing the whole tree before and after. A test lays out the tree, takes tree_contents() as
 * its "before", runs quilmar with the case's arguments and hands everything to
 * expect_name_case_outcome(). The table and the tree depend on each other: a name added to one
 * changes which names are neighbours or ambiguous in the other.
 */
#include "e2e/name_cases.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/drop_files.h"
#include "support/strict_reader.h"
#include "support/temp_dir.h"

namespace quilmar::testing {

const std::vector<NameCase>& name_cases() {
  // Built at the first call, so callers do not depend on the order in which globals are
  // initialised. In these rows the 8.3 form is the first eleven characters split eight and three:
  // mygreatgame1 and mygreatgame2 both give MYGREATG.AME. The names ending in node3 are
  // deliberately absent from the tree, where only their node1 and node2 neighbours exist.
  static const std::vector<NameCase> cases = {
      {"a long source name with neighbours, typed as Linux spells it",
       "bbs/synchronet-node3 doors/t3", 76, "", "", "bbs/synchronet-node3/DORINFO1.DEF"},
      {"a long target name with neighbours", "bbs/s3 doors/gamedoor-node3", 76, "", "",
       "doors/gamedoor-node3/DOOR.SYS"},
      {"a long source name on a drive", "'K:\\BBS\\SYNCHRONET-NODE3' 'K:\\DOORS\\T3'", 76, "", "",
       "K:\\BBS\\SYNCHRONET-NODE3\\DORINFO1.DEF"},
      {"a long middle name with a neighbour", "'K:\\BBS\\SYNCHRONET-NODE3\\DROP' 'K:\\DOORS\\T3'",
       76, "", "", ""},
      {"a long name typed whole", "bbs/synchronet-node2 'K:\\DOORS\\GAMEDOOR-NODE2'", 0, "NODETWO",
       "doors/gamedoor-node2", ""},
      {"the one directory with that 8.3 form", "'K:\\BBS\\S3' 'K:\\DOORS\\MYGREATG.AME'", 0,
       "THREE", "doors/MyGreatGame", ""},
      {"the directory by its whole name", "'K:\\BBS\\S3' 'K:\\DOORS\\MYGREATGAME'", 0, "THREE",
       "doors/MyGreatGame", ""},
      {"two directories with that 8.3 form", "'K:\\BBS\\S3' 'K:\\TWINS\\MYGREATG.AME'", 76, "", "",
       "K:\\TWINS\\MYGREATG.AME matches more than one directory: mygreatgame1, mygreatgame2"},
      {"three directories with that 8.3 form", "'K:\\BBS\\S3' 'K:\\TRIPLETS\\MYGREATG.AME'", 76, "",
       "",
       "K:\\TRIPLETS\\MYGREATG.AME matches more than one directory: mygreatgame1, mygreatgame2, "
       "mygreatgame3"},
      // The whole name is the directory meant, not also its neighbour of that 8.3 form.
      {"a whole name beside a long name of that 8.3 form",
       "'K:\\BBS\\S3' 'K:\\GAMES\\MYGREATG.AME'", 0, "THREE", "games/mygreatg.ame", ""},
      {"two names that differ only in letter case", "'K:\\BBS\\NODE1' 'K:\\DOORS\\T3'", 76, "", "",
       "K:\\BBS\\NODE1 matches more than one directory: Node1, node1"},
      {"two names that differ only in letter case, typed as Linux spells it", "bbs/NODE1 doors/t3",
       76, "", "", "(Path Not Found): bbs/NODE1 matches more than one directory: Node1, node1",
       true},
      // A file is no directory, whatever its name.
      {"a file beside the directory of that name but for letter case",
       "'K:\\NODES\\NODE1' 'K:\\DOORS\\T3'", 0, "BESIDE", "doors/t3", ""},
  };
  return cases;
}

void lay_out_name_tree(const std::string& work) {
  // Each caller name occurs once, so the name in a written DOOR.SYS tells which node directory was
  // read: SMALLONE and CAPITALONE separate bbs/node1 from bbs/Node1.
  const struct {
    const char* directory;
    const char* caller;
  } nodes[] = {
      {"bbs/synchronet-node1", "NODEONE"}, {"bbs/synchronet-node1/drop", "DROPONE"},
      {"bbs/synchronet-node2", "NODETWO"}, {"bbs/s3", "THREE"},
      {"bbs/Node1", "CAPITALONE"},         {"bbs/node1", "SMALLONE"},
      {"nodes/node1", "BESIDE"},
  };
  for (const auto& node : nodes) {
    make_directory(work + "/" + node.directory);
    // Entry 7 is the caller's first name; THREE here is expected later as "THREE CALLER".
    write_file(work + "/" + node.directory + "/DORINFO1.DEF", dorinfo_with({{7, node.caller}}));
  }
  // These doors start with a DOOR.SYS that names its own directory, so a neighbour's file that is
  // overwritten or deleted shows up as a difference.
  for (const char* door : {"doors/gamedoor-node1", "doors/gamedoor-node2", "twins/mygreatgame1",
                           "twins/mygreatgame2", "triplets/mygreatgame1", "triplets/mygreatgame2",
                           "triplets/mygreatgame3", "games/MyGreatGame", "games/mygreatg.ame"}) {
    make_directory(work + "/" + door);
    write_file(work + "/" + door + "/DOOR.SYS", std::string("the old one of ") + door + "\r\n");
  }
  // These two doors start without a DOOR.SYS, so the cases cover creating the file as well as
  // replacing one.
  make_directory(work + "/doors/t3");
  make_directory(work + "/doors/MyGreatGame");
  // Stands beside the directory nodes/node1, which takes a file system that tells letter case
  // apart, as bbs/Node1 and bbs/node1 do.
  write_file(work + "/nodes/Node1", "a file, not the node directory\r\n");
}

std::map<std::string, std::string> tree_contents(const std::string& directory) {
  namespace fs = std::filesystem;
  // Sorted by path, so two snapshots compare equal whatever order the directory iterator delivers.
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    // generic_string() puts forward slashes in the key on Windows too, which the lookup of written
    // + "/DOOR.SYS" relies on.
    contents[fs::relative(entry.path(), directory).generic_string()] =
        read_file(entry.path().string());
  }
  return contents;
}

void expect_name_case_outcome(const NameCase& c, const std::string& work,
                              std::map<std::string, std::string> before, int status,
                              const std::string& errors) {
  EXPECT_EQ(status, c.status) << errors;
  if (!c.error_line.empty()) {
    EXPECT_NE(errors.find(c.error_line), std::string::npos) << errors;
  }
  std::map<std::string, std::string> found = tree_contents(work);
  if (!c.caller.empty()) {
    const std::string door_sys = c.written + "/DOOR.SYS";
    // Ends the check here when the file is missing; otherwise found[door_sys] would insert an
    // empty entry and at(9) would throw.
    ASSERT_EQ(found.count(door_sys), 1u) << "no " << door_sys;
    EXPECT_EQ(door_sys_lines_of(found[door_sys]).at(9), c.caller + " CALLER");
    // The expected change is copied into the old snapshot, so the comparison below covers all
    // other files. Without a caller nothing is copied, and a DOOR.SYS written anywhere fails the
    // case.
    before[door_sys] = found[door_sys];
  }
  // Nothing else was written, deleted or created anywhere: no neighbour's files.
  EXPECT_EQ(found, before);
}

}  // namespace quilmar::testing
