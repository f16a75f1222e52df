#pragma once

namespace quilmar {

// Writes DOOR.SYS into target_dir from dorinfo_record and shows the completion message.
void write_door_sys();

}  // namespace quilmar
