#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace quilmar::posix {

// What the last look at a path saw of the name itself (lstat), kept for the open that follows
// it at once: a replacement then looks at its target once, not twice. Taken once, and
// forgotten by every change the host makes to a file.
void remember_status(const std::string& path, const struct stat& status);
void remember_absence(const std::string& path);
// Whether `path` was there when last looked at (and then its status), when it is the path
// remembered; nothing otherwise. It is forgotten either way.
std::optional<bool> take_remembered_status(const std::string& path, struct stat& status);
void forget_remembered_status();

}  // namespace quilmar::posix
