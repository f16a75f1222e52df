/*
 * Keeps one remembered look at a path in a single slot shared by the whole process. Each new look
 * overwrites the last, and a take empties the slot.
 */
#include "host/posix/recent_status.h"

namespace quilmar::posix {

namespace {

struct RememberedStatus {
  std::string path;
  struct stat status {};
  bool exists = false;
  bool held = false;
};
RememberedStatus remembered;

}  // namespace

void remember_status(const std::string& path, const struct stat& status) {
  remembered.path = path;
  remembered.status = status;
  remembered.exists = true;
  remembered.held = true;
}

void remember_absence(const std::string& path) {
  remembered.path = path;
  // The old status stays behind, so it may be read only while `exists` is true.
  remembered.exists = false;
  remembered.held = true;
}

std::optional<bool> take_remembered_status(const std::string& path, struct stat& status) {
  std::optional<bool> exists;
  if (remembered.held && remembered.path == path) {
    exists = remembered.exists;
    if (remembered.exists) status = remembered.status;
  }
  remembered.held = false;
  return exists;
}

void forget_remembered_status() {
  remembered.held = false;
}

}  // namespace quilmar::posix
