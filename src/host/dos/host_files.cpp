// The file system of DOS through int 21h. DOS paths are the host's own: the services' normal
// form of a path is what DOS is given, drives are DOS's drives, and DOS itself finds 8.3 names.
#include "host/host_files.h"

#include "host/dos/dos_interrupts.h"
#include "host/dos/emergency.h"
#include "host/dos/file_attributes.h"
#include "host/dos/file_errors.h"
#include "services/dos/dos_path.h"
#include "services/dos/text.h"

namespace quilmar {

using dos::act_on_break;
using dos::directory_attribute;
using dos::failure_of;
using dos::hidden_or_system_attributes;
using dos::interrupt_21h;
using dos::near_offset;
using dos::read_only_attribute;
using dos::Registers;
using dos::volume_label_attribute;

namespace {

constexpr std::uint16_t file_not_found_code = 2;
constexpr std::uint16_t path_not_found_code = 3;

// A call on a path, after a break is acted on: file operations begin only while the run goes on.
Registers path_call(std::uint16_t function, const std::string& path, std::uint16_t cx = 0) {
  act_on_break();
  return dos::path_call(function, path, cx);
}

HostStatus opened(const Registers& registers, HostFile& file) {
  if (registers.carry) return failure_of(registers);
  file.handle = registers.ax;
  return DosError::none;
}

std::uint16_t handle_of(HostFile file) {
  return static_cast<std::uint16_t>(file.handle);
}

// Moves the file pointer (function 42h); the new position.
bool seek(HostFile file, std::uint8_t origin, std::uint32_t distance, std::uint32_t& position) {
  Registers registers;
  registers.ax = static_cast<std::uint16_t>(0x4200 | origin);
  registers.bx = handle_of(file);
  registers.cx = static_cast<std::uint16_t>(distance >> 16);
  registers.dx = static_cast<std::uint16_t>(distance);
  interrupt_21h(registers);
  position = (std::uint32_t{registers.dx} << 16) | registers.ax;
  return !registers.carry;
}

}  // namespace

// A drive DOS knows, as the parse of "X:" says (function 29h): no medium is touched.
std::optional<std::string> host_drive_directory(char drive) {
  if (drive < 'A' || drive > 'Z') return std::nullopt;
  act_on_break();
  const char name[] = {drive, ':', '\0'};
  char control_block[40] = {};
  Registers registers;
  registers.ax = 0x2900;
  registers.si = near_offset(name);
  registers.di = near_offset(control_block);
  interrupt_21h(registers);
  if ((registers.ax & 0xFF) == 0xFF) return std::nullopt;
  return std::string{drive, ':', '\\'};
}

char host_current_drive() {
  Registers registers;
  registers.ax = 0x1900;
  interrupt_21h(registers);
  return static_cast<char>('A' + (registers.ax & 0xFF));
}

std::optional<std::string> host_drive_working_directory(char drive) {
  if (drive < 'A' || drive > 'Z') return std::nullopt;
  act_on_break();
  char buffer[64] = {};
  Registers registers;
  registers.ax = 0x4700;
  registers.dx = static_cast<std::uint16_t>(drive - 'A' + 1);
  registers.si = near_offset(buffer);
  interrupt_21h(registers);
  if (registers.carry) return std::nullopt;
  return std::string{drive, ':', '\\'} + buffer;
}

bool host_names_are_dos_names() {
  return true;
}

bool host_names_have_case() {
  return false;
}

HostStatus host_working_directory(std::string& directory) {
  act_on_break();
  char buffer[64] = {};
  Registers registers;
  registers.ax = 0x4700;
  registers.dx = 0;  // the current drive
  registers.si = near_offset(buffer);
  interrupt_21h(registers);
  if (registers.carry) return {DosError::path_not_found, registers.ax};
  directory = std::string{host_current_drive(), ':', '\\'} + buffer;
  return DosError::none;
}

// DOS has no paths but DOS paths: there is no host path to look for first.
std::optional<std::string> host_native_directory(const std::string&, const std::string&) {
  return std::nullopt;
}

HostStatus host_file_info(const std::string& path, HostFileInfo& info) {
  info = HostFileInfo();
  const Registers registers = path_call(0x4300, path);
  if (registers.carry) {
    const std::uint16_t code = dos::dos_code_of(registers);
    if (code == file_not_found_code || code == path_not_found_code) return DosError::none;
    return dos::failure_for(code);
  }
  const std::uint16_t attributes = registers.cx;
  info.exists = true;
  info.is_directory = (attributes & directory_attribute) != 0;
  info.is_regular = (attributes & (directory_attribute | volume_label_attribute)) == 0;
  info.owner_writable = (attributes & read_only_attribute) == 0;
  info.hidden = (attributes & hidden_or_system_attributes) != 0;
  if (info.is_regular) {
    // The length from the directory entry (find first, 4Eh, into a transfer area of our own).
    char transfer_area[43] = {};
    Registers area;
    area.ax = 0x1A00;
    area.dx = near_offset(transfer_area);
    interrupt_21h(area);
    const Registers found =
        path_call(0x4E00, path, read_only_attribute | hidden_or_system_attributes);
    if (found.carry) return failure_of(found);
    info.size = static_cast<std::uint8_t>(transfer_area[26]) |
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(transfer_area[27])) << 8 |
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(transfer_area[28])) << 16 |
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(transfer_area[29])) << 24;
  }
  return DosError::none;
}

// DOS finds a name by its 8.3 form itself, and it has no other names: there is nothing to list
// for a look-up by those forms. A name that DOS does not find is not there.
HostStatus host_directory_names(const std::string&, std::vector<std::string>& names) {
  names.clear();
  return DosError::none;
}

HostStatus host_open_read(const std::string& path, HostFile& file) {
  return opened(path_call(0x3D00, path), file);
}

HostStatus host_read(HostFile file, char* buffer, std::size_t size, std::size_t& count) {
  act_on_break();
  Registers registers;
  registers.ax = 0x3F00;
  registers.bx = handle_of(file);
  registers.cx = static_cast<std::uint16_t>(size);
  registers.dx = near_offset(buffer);
  interrupt_21h(registers);
  if (registers.carry) return failure_of(registers);
  count = registers.ax;
  return DosError::none;
}

HostStatus host_seek(HostFile file, std::uint64_t position) {
  act_on_break();
  std::uint32_t reached = 0;
  if (!seek(file, 0, static_cast<std::uint32_t>(position), reached))
    return DosError::bad_record_number;
  return DosError::none;
}

HostStatus host_size(HostFile file, std::uint32_t& size) {
  act_on_break();
  std::uint32_t position = 0;
  std::uint32_t ignored = 0;
  if (!seek(file, 1, 0, position) || !seek(file, 2, 0, size) || !seek(file, 0, position, ignored)) {
    return DosError::bad_record_number;
  }
  return DosError::none;
}

HostStatus host_close(HostFile& file) {
  if (!file.is_open()) return DosError::none;
  Registers registers;
  registers.ax = 0x3E00;
  registers.bx = handle_of(file);
  interrupt_21h(registers);
  dos::emergency_handle_closed(static_cast<int>(file.handle));
  file.handle = -1;
  return registers.carry ? failure_of(registers) : HostStatus();
}

HostStatus host_remove(const std::string& path) {
  const Registers registers = path_call(0x4100, path);
  if (registers.carry) return failure_of(registers);
  dos::emergency_forget_temporary(path);
  return DosError::none;
}

}  // namespace quilmar
