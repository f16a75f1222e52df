#pragma once

namespace quilmar {

// Writes the drop files the settings ask for (DOOR.SYS alone unless they say otherwise) into
// target_dir from dorinfo_record, and shows the completion message.
void write_door_sys();

}  // namespace quilmar
