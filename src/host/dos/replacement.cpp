// DOOR.SYS replaced on DOS, which has no atomic replace: the new bytes go to a temporary file
// made with create-new (function 5Bh) in the target's directory under a name of its own,
// QUILxxxx.TMP; at the commit the old file is deleted and the temporary renamed in its place,
// with the old file's attributes. A failure before the delete leaves the old file whole; a
// Ctrl-C or Ctrl-Break is acted on before or after the two calls, never between them.
#include "host/dos/bios_clock.h"
#include "host/dos/dos_interrupts.h"
#include "host/dos/emergency.h"
#include "host/dos/far_memory.h"
#include "host/dos/file_attributes.h"
#include "host/dos/file_errors.h"
#include "host/host_files.h"

namespace quilmar {

using dos::act_on_break;
using dos::failure_of;
using dos::hidden_or_system_attributes;
using dos::interrupt_21h;
using dos::near_offset;
using dos::path_call;
using dos::Registers;

namespace {

constexpr std::uint16_t file_exists_code = 80;
constexpr std::uint16_t access_denied_code = 5;
constexpr std::uint16_t kept_attributes =
    dos::read_only_attribute | dos::hidden_or_system_attributes | dos::archive_attribute;
constexpr int temporary_attempts = 64;

// QUILxxxx.TMP, xxxx four hexadecimal digits.
std::string numbered_temporary_name(std::uint16_t number) {
  std::string name = "QUIL";
  for (int shift = 12; shift >= 0; shift -= 4)
    name.push_back("0123456789ABCDEF"[(number >> shift) & 0xF]);
  return name + ".TMP";
}

std::string directory_of(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace

// DOS has no readers to take from `made_from`: a new file has the normal attributes.
HostStatus host_begin_replacement(const std::string& path, const std::string&,
                                  HostReplacement& replacement) {
  act_on_break();
  replacement = HostReplacement();
  replacement.target = path;
  const std::string directory = directory_of(path);
  // Numbered from the tick count, so that runs at different moments start apart; create-new
  // makes two runs that meet on a number take different ones, and a leftover is passed over.
  auto number = static_cast<std::uint16_t>(dos::far_read_16(dos::bios_data_segment, 0x6C));
  for (int attempt = 0; attempt < temporary_attempts; ++attempt, ++number) {
    const std::string temporary = directory + numbered_temporary_name(number);
    const Registers made = path_call(0x5B00, temporary);
    if (!made.carry) {
      replacement.temporary = temporary;
      replacement.file.handle = made.ax;
      dos::emergency_add_temporary(temporary, made.ax);
      return DosError::none;
    }
    const std::uint16_t code = dos::dos_code_of(made);
    // Some versions of DOS say access denied for a name that is taken.
    const bool taken = code == file_exists_code ||
                       (code == access_denied_code && !path_call(0x4300, temporary).carry);
    if (!taken) return dos::failure_for(code);
  }
  return DosError::too_many_files;
}

HostStatus host_replacement_write(HostReplacement& replacement, std::string_view bytes) {
  act_on_break();
  while (!bytes.empty()) {
    const std::size_t chunk = bytes.size() < 0x8000 ? bytes.size() : 0x8000;
    Registers registers;
    registers.ax = 0x4000;
    registers.bx = static_cast<std::uint16_t>(replacement.file.handle);
    registers.cx = static_cast<std::uint16_t>(chunk);
    registers.dx = near_offset(bytes.data());
    interrupt_21h(registers);
    if (registers.carry) return failure_of(registers);
    // DOS writes less than asked only when the disk is full.
    if (registers.ax < chunk) return DosError::disk_full;
    bytes.remove_prefix(chunk);
  }
  return DosError::none;
}

HostStatus host_finish_replacement(HostReplacement& replacement) {
  act_on_break();
  const HostStatus closed = host_close(replacement.file);
  if (closed.failed()) host_discard_replacement(replacement);
  return closed;
}

HostStatus host_commit_replacement(HostReplacement& replacement) {
  act_on_break();
  HostStatus error = host_close(replacement.file);
  if (error.failed()) {
    host_discard_replacement(replacement);
    return error;
  }
  // From here to the rename, nothing acts on a break.
  const Registers old = path_call(0x4300, replacement.target);
  const std::uint16_t attributes = old.carry ? 0 : old.cx & kept_attributes;
  if (!old.carry) {
    // A hidden or system file is deleted as a plain one; it gets its attributes back below.
    const bool hidden = (attributes & hidden_or_system_attributes) != 0;
    if (hidden) path_call(0x4301, replacement.target, 0);
    const Registers deleted = path_call(0x4100, replacement.target);
    if (deleted.carry) {
      error = failure_of(deleted);
      if (hidden) path_call(0x4301, replacement.target, attributes);
      host_discard_replacement(replacement);
      return error;
    }
  }
  Registers renamed;
  renamed.ax = 0x5600;
  renamed.dx = near_offset(replacement.temporary.c_str());
  renamed.di = near_offset(replacement.target.c_str());
  interrupt_21h(renamed);
  if (renamed.carry) {
    // The old file is gone: the new one stays under its temporary name rather than nowhere.
    dos::emergency_forget_temporary(replacement.temporary);
    replacement.temporary.clear();
    return failure_of(renamed);
  }
  // A new file already has the archive bit: the call is made only for more than that, since
  // some emulators' file systems fail it or set something else.
  if ((attributes & ~dos::archive_attribute) != 0) {
    path_call(0x4301, replacement.target, attributes);
  }
  dos::emergency_forget_temporary(replacement.temporary);
  replacement.temporary.clear();
  return DosError::none;
}

void host_discard_replacement(HostReplacement& replacement) {
  // The new content is thrown away: how its handle closes no longer matters.
  [[maybe_unused]] const HostStatus ignored = host_close(replacement.file);
  if (!replacement.temporary.empty()) {
    path_call(0x4100, replacement.temporary);
    dos::emergency_forget_temporary(replacement.temporary);
    replacement.temporary.clear();
  }
}

}  // namespace quilmar
