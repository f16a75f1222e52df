#include "host/dos/error_codes.h"

namespace quilmar::dos {
namespace {

struct ErrorMapping {
  std::uint16_t dos_code;
  DosError error;
};

// DOS's codes (the extended ones of DOS 3.0+) onto those of the file services; anything else
// is an I/O error.
constexpr ErrorMapping error_mappings[] = {
    {2, DosError::file_not_found},           // file not found
    {3, DosError::path_not_found},           // path not found
    {4, DosError::too_many_files},           // too many open files
    {5, DosError::path_file_access_error},   // access denied
    {15, DosError::device_unavailable},      // invalid drive
    {18, DosError::file_not_found},          // no more files
    {19, DosError::permission_denied},       // write-protected disk
    {20, DosError::device_unavailable},      // unknown unit
    {21, DosError::disk_not_ready},          // drive not ready
    {23, DosError::disk_media_error},        // CRC error
    {25, DosError::disk_media_error},        // seek error
    {26, DosError::disk_media_error},        // unknown medium
    {27, DosError::disk_media_error},        // sector not found
    {29, DosError::device_fault},            // write fault
    {30, DosError::disk_media_error},        // read fault
    {32, DosError::permission_denied},       // sharing violation
    {33, DosError::permission_denied},       // lock violation
    {36, DosError::permission_denied},       // sharing buffer overflow
    {39, DosError::disk_full},               // disk full (DOS 4.0+)
    {65, DosError::path_file_access_error},  // network access denied
    {80, DosError::file_already_exists},     // file exists
    {82, DosError::too_many_files},          // cannot make the directory entry: directory full
};

}  // namespace

DosError dos_error_for(std::uint16_t dos_code) {
  for (const ErrorMapping& mapping : error_mappings) {
    if (mapping.dos_code == dos_code) return mapping.error;
  }
  return DosError::io_error;
}

}  // namespace quilmar::dos
