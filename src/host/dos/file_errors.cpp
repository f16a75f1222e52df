#include "host/dos/file_errors.h"

#include <string>

namespace quilmar::dos {
namespace {

constexpr std::uint16_t critical_error_failed = 83;

}  // namespace

std::uint16_t dos_code_of(const Registers& failed) {
  return failed.ax == critical_error_failed ? extended_error() : failed.ax;
}

}  // namespace quilmar::dos

namespace quilmar {

// DOS has no words for its codes: its number, which its manuals list.
std::string host_failure_reason(const HostStatus& status) {
  return status.host_number == 0 ? std::string()
                                 : "DOS error " + std::to_string(status.host_number);
}

}  // namespace quilmar
