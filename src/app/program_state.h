#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "services/dos/text.h"
#include "services/drop_file_names.h"
#include "services/files.h"
#include "services/host_path.h"

// The state the steps of the main sequence share. It lives from process start to process
// end: texts start empty, integers at 0.
namespace quilmar {

enum class DisplayKind : char {
  not_detected = 0,
  monochrome = 'M',
  colour = 'C',
};

// The first twelve lines of DORINFO1.DEF, exactly as read.
struct DorinfoRecord {
  std::array<Text, 12> lines;

  // Line 1 to 12.
  const Text& line(int number) const { return lines[static_cast<std::size_t>(number - 1)]; }
};

struct ProgramState {
  DisplayKind display_kind = DisplayKind::not_detected;
  Text command_tail;
  Text source_dir;
  Text target_dir;
  // What the two directories are on the host, found once by resolve_paths: the opens of the
  // later steps look only for their file in them.
  ResolvedDirectory source_directory;
  ResolvedDirectory target_directory;
  std::int16_t source_present = 0;
  bool empty_source_deleted = false;  // the probe found DORINFO1.DEF empty and deleted it
  DorinfoRecord dorinfo_record;
  // From the multi-node settings, once resolve_paths has checked them.
  Text node_number = "1";
  Text dorinfo_name = "dorinfo1.def";
  // From the settings of what a run writes, checked with them.
  std::vector<DropFile> drop_files = {DropFile::door_sys};
  int door_sys_lines = 31;
  Text door32_handle;  // empty: none
};

extern ProgramState program;

// A drop file: its path, by its directory as the command line gave it, and that directory as
// the host has it.
FilePath drop_file_path(DropFile file);

}  // namespace quilmar
