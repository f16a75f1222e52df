/*
 * Keeps calling write on what is left of the view until nothing remains.
 */
#include "host/posix/write_fully.h"

#include <unistd.h>

#include <cerrno>

namespace quilmar::posix {

int write_fully(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    // A zero count sets no errno, so EIO stands in.
    if (count == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return 0;
}

}  // namespace quilmar::posix
