#include "services/files.h"

#include <array>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>

#include "services/host_files.h"
#include "services/host_path.h"
#include "services/number_format.h"
#include "services/run_error.h"

namespace quilmar {
namespace {

constexpr std::size_t transfer_buffer_bytes = 512;
constexpr int end_of_file_mark = 26;
constexpr int no_byte = -1;

enum class FileMode { input, output, record };
enum class LineEnds { unknown, dos, lone_line_feed };

struct OpenFile {
  FileMode mode = FileMode::input;
  int descriptor = -1;
  std::string host_path;       // the file as named; for output, where it goes at close
  std::string temporary_path;  // output only: where it is written until then
  // Input: bytes read from the host and not yet used.
  std::array<char, transfer_buffer_bytes> input_buffer{};
  std::size_t input_used = 0;
  std::size_t input_filled = 0;
  bool at_end = false;
  LineEnds line_ends = LineEnds::unknown;
  // Output: bytes not yet written to the host.
  std::string output_buffer;
};

std::array<std::unique_ptr<OpenFile>, highest_file_number + 1> open_files;

// Paths of temporary files for the signal handler; plain storage it may read safely.
constexpr std::size_t temporary_slots = 4;
constexpr std::size_t temporary_path_bytes = 4096;
char temporary_paths[temporary_slots][temporary_path_bytes];
volatile sig_atomic_t temporary_in_use[temporary_slots];

void remember_temporary(const std::string& path) {
  if (path.size() >= temporary_path_bytes) return;
  for (std::size_t slot = 0; slot < temporary_slots; ++slot) {
    if (!temporary_in_use[slot]) {
      std::memcpy(temporary_paths[slot], path.c_str(), path.size() + 1);
      temporary_in_use[slot] = 1;
      return;
    }
  }
}

void forget_temporary(const std::string& path) {
  for (std::size_t slot = 0; slot < temporary_slots; ++slot) {
    if (temporary_in_use[slot] && path == temporary_paths[slot]) temporary_in_use[slot] = 0;
  }
}

void check_number_range(int file_number) {
  if (file_number < 1 || file_number > highest_file_number) {
    throw RunError(error_code::bad_file_name_or_number);
  }
}

OpenFile& open_file(int file_number) {
  check_number_range(file_number);
  if (!open_files[file_number]) throw RunError(error_code::bad_file_name_or_number);
  return *open_files[file_number];
}

// Checks shared by every open: a usable number, a path, no conflict with an open file.
void check_open_request(const Text& path, int file_number) {
  check_number_range(file_number);
  if (open_files[file_number]) throw RunError(error_code::file_already_open);
  if (path.empty()) throw RunError(error_code::bad_file_name_or_number);
}

void check_no_conflict(const std::string& host_path, FileMode mode) {
  for (const auto& file : open_files) {
    if (file && file->host_path == host_path &&
        (mode != FileMode::input || file->mode != FileMode::input)) {
      throw RunError(error_code::file_already_open);
    }
  }
}

// A new entry in the table, after the checks and the host's open; the caller gives it its
// descriptor.
OpenFile& register_open_file(int file_number, FileMode mode, const std::string& host_path) {
  auto file = std::make_unique<OpenFile>();
  file->mode = mode;
  file->host_path = host_path;
  open_files[file_number] = std::move(file);
  return *open_files[file_number];
}

// Drops an output file that will not be put in place.
void discard_output(OpenFile& file) {
  if (file.descriptor >= 0) host_close(file.descriptor);
  file.descriptor = -1;
  if (!file.temporary_path.empty()) {
    host_remove_quietly(file.temporary_path);
    forget_temporary(file.temporary_path);
    file.temporary_path.clear();
  }
}

[[noreturn]] void fail_output(int file_number, int error_number) {
  discard_output(*open_files[file_number]);
  open_files[file_number].reset();
  throw RunError(run_error_for_errno(error_number));
}

void flush_output(int file_number) {
  OpenFile& file = *open_files[file_number];
  if (file.output_buffer.empty()) return;
  const int error_number = host_write_all(file.descriptor, file.output_buffer);
  file.output_buffer.clear();
  if (error_number != 0) fail_output(file_number, error_number);
}

void append_output(int file_number, std::string_view bytes) {
  OpenFile& file = *open_files[file_number];
  file.output_buffer.append(bytes);
  if (file.output_buffer.size() >= transfer_buffer_bytes) flush_output(file_number);
}

OpenFile& writable_file(int file_number) {
  OpenFile& file = open_file(file_number);
  if (file.mode != FileMode::output) throw RunError(error_code::bad_file_mode);
  return file;
}

int peek_byte(OpenFile& file) {
  if (file.input_used == file.input_filled) {
    file.input_used = 0;
    file.input_filled = host_read(file.descriptor, file.input_buffer.data(), transfer_buffer_bytes);
    if (file.input_filled == 0) return no_byte;
  }
  return static_cast<unsigned char>(file.input_buffer[file.input_used]);
}

int next_byte(OpenFile& file) {
  const int byte = peek_byte(file);
  if (byte != no_byte) ++file.input_used;
  return byte;
}

void commit_output(int file_number) {
  flush_output(file_number);
  OpenFile& file = *open_files[file_number];
  // Written through to the file system, not forced to the disk: the door reads it at once and
  // every caller gets a new one, while the rename alone keeps it whole.
  int error_number = host_close(file.descriptor);
  file.descriptor = -1;
  if (error_number == 0) error_number = host_rename(file.temporary_path, file.host_path);
  if (error_number != 0) fail_output(file_number, error_number);
  forget_temporary(file.temporary_path);
  file.temporary_path.clear();
}

}  // namespace

int file_free_number() {
  for (int file_number = 1; file_number <= highest_file_number; ++file_number) {
    if (!open_files[file_number]) return file_number;
  }
  throw RunError(error_code::too_many_files);
}

void file_open_input(const Text& path, int file_number) {
  check_open_request(path, file_number);
  const HostPath target = resolve_host_path(path, false, error_code::path_not_found);
  if (!target.exists) throw RunError(error_code::file_not_found);
  const std::string host_path = target.full();
  if (host_file_info(host_path).is_directory) throw RunError(error_code::path_file_access_error);
  check_no_conflict(host_path, FileMode::input);
  const int descriptor = host_open_read(host_path);
  register_open_file(file_number, FileMode::input, host_path).descriptor = descriptor;
}

void file_open_output(const Text& path, int file_number) {
  check_open_request(path, file_number);
  const HostPath target = resolve_host_path(path, false, error_code::path_not_found);
  const std::string host_path = target.full();
  std::optional<unsigned> permission_bits;
  if (target.exists) {
    const HostFileInfo info = host_file_info(host_path);
    if (info.is_directory || !info.owner_writable) {
      throw RunError(error_code::path_file_access_error);
    }
    permission_bits = info.permission_bits;
  }
  check_no_conflict(host_path, FileMode::output);
  std::string temporary_path;
  const int descriptor =
      host_create_temporary(target.directory, target.name, permission_bits, temporary_path);
  remember_temporary(temporary_path);
  OpenFile& file = register_open_file(file_number, FileMode::output, host_path);
  file.descriptor = descriptor;
  file.temporary_path = temporary_path;
}

void file_open_probe(const Text& path, int file_number) {
  check_open_request(path, file_number);
  const HostPath target = resolve_host_path(path, false, error_code::path_not_found);
  const std::string host_path = target.full();
  check_no_conflict(host_path, FileMode::record);
  const int descriptor = host_open_probe(host_path);
  register_open_file(file_number, FileMode::record, host_path).descriptor = descriptor;
}

Text file_read_line(int file_number) {
  OpenFile& file = open_file(file_number);
  if (file.mode == FileMode::output) throw RunError(error_code::input_past_end);
  if (file.mode != FileMode::input) throw RunError(error_code::bad_file_mode);
  if (file.at_end) throw RunError(error_code::input_past_end);
  const int first = peek_byte(file);
  if (first == no_byte || first == end_of_file_mark) {
    file.at_end = true;
    throw RunError(error_code::input_past_end);
  }
  Text line;
  bool after_stored_line_feed = false;
  for (;;) {
    const int byte = next_byte(file);
    if (byte == no_byte || byte == end_of_file_mark) {
      file.at_end = true;
      break;
    }
    if (byte == '\r' && !after_stored_line_feed) {
      if (file.line_ends == LineEnds::unknown) file.line_ends = LineEnds::dos;
      if (peek_byte(file) == '\n') next_byte(file);
      break;
    }
    if (byte == '\n') {
      // A file whose first line end is a lone line feed was written on a Unix host.
      if (file.line_ends == LineEnds::unknown) file.line_ends = LineEnds::lone_line_feed;
      if (file.line_ends == LineEnds::lone_line_feed) break;
    }
    if (byte == 0) continue;
    check_text_length(line.size() + 1);
    line.push_back(static_cast<char>(byte));
    after_stored_line_feed = byte == '\n';
  }
  return line;
}

void file_write_line(int file_number, const Text& text) {
  writable_file(file_number);
  append_output(file_number, text);
  append_output(file_number, "\r\n");
}

void file_write_number_line(int file_number, std::int32_t n) {
  file_write_line(file_number, format_number(n));
}

std::uint32_t file_length(int file_number) {
  OpenFile& file = open_file(file_number);
  if (file.mode == FileMode::output) flush_output(file_number);
  return host_size(open_files[file_number]->descriptor);
}

void file_close(int file_number) {
  check_number_range(file_number);
  if (!open_files[file_number]) return;
  OpenFile& file = *open_files[file_number];
  if (file.mode == FileMode::output) {
    commit_output(file_number);
  } else {
    host_close(file.descriptor);
  }
  open_files[file_number].reset();
}

void file_delete(const Text& path) {
  const bool wildcards = path.find_first_of("*?") != Text::npos;
  const HostPath target = resolve_host_path(path, wildcards, error_code::file_not_found);
  std::vector<std::string> victims;
  if (!wildcards) {
    if (target.exists && host_file_info(target.full()).is_regular) victims.push_back(target.full());
  } else {
    for (const std::string& name : find_host_names_matching(target.directory, target.name)) {
      HostPath candidate = target;
      candidate.name = name;
      if (host_file_info(candidate.full()).is_regular) victims.push_back(candidate.full());
    }
  }
  if (victims.empty()) throw RunError(error_code::file_not_found);
  for (const std::string& victim : victims) {
    for (const auto& file : open_files) {
      if (file && file->host_path == victim) throw RunError(error_code::file_already_open);
    }
    if (!host_file_info(victim).owner_writable) throw RunError(error_code::path_file_access_error);
  }
  for (const std::string& victim : victims) host_remove(victim);
}

void file_close_all() {
  for (int file_number = 1; file_number <= highest_file_number; ++file_number) {
    file_close(file_number);
  }
}

void file_abandon_all() {
  for (auto& file : open_files) {
    if (!file) continue;
    if (file->mode == FileMode::output) {
      discard_output(*file);
    } else {
      host_close(file->descriptor);
    }
    file.reset();
  }
}

void file_remove_temporaries_now() {
  for (std::size_t slot = 0; slot < temporary_slots; ++slot) {
    if (temporary_in_use[slot]) host_remove_quietly(temporary_paths[slot]);
  }
}

}  // namespace quilmar
