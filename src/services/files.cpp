#include "services/files.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host_files.h"
#include "services/dos/dos_error.h"
#include "services/dos/number_format.h"
#include "services/host_path.h"
#include "services/reset_at_restart.h"

namespace quilmar {
namespace {

constexpr std::size_t transfer_buffer_bytes = 512;
constexpr int end_of_file_mark = 26;
constexpr int no_byte = -1;

enum class FileMode { input, output, record };
enum class LineEnds { unknown, dos, lone_line_feed };

struct OpenFile {
  FileMode mode = FileMode::input;
  HostFile host_file;                   // input and record access
  HostReplacement replacement;          // output: the file it replaces at close
  std::string host_path;                // the file as named, which failures name too
  ProbeFound found = ProbeFound::file;  // record access: what the directory entry says
  std::uint32_t probed_length = 0;      // record access: the length it gives
  // Input: bytes read from the host and not yet used.
  // Only an input file has one: the DOS program's heap holds a run's outputs all at once.
  std::unique_ptr<std::array<char, transfer_buffer_bytes>> input_buffer;
  std::size_t input_used = 0;
  std::size_t input_filled = 0;
  std::uint64_t host_position = 0;  // where the host's next read starts
  unsigned long refills = 0;        // reads from the host so far
  long lines_read = 0;              // by file_read_line, the one reading included
  bool at_end = false;
  LineEnds line_ends = LineEnds::unknown;
  // Output: bytes not yet written to the host, and all written so far.
  std::string output_buffer;
  std::uint32_t output_length = 0;
  bool finished = false;  // complete under its temporary name, waiting to be put in place
};

// The open files by number. The table reaches only to the highest number used so far, so going
// over it costs what has been open, not every number a program may use.
class FileTable {
 public:
  OpenFile* find(int file_number) const {
    const auto index = static_cast<std::size_t>(file_number);
    return index < files_.size() ? files_[index].get() : nullptr;
  }
  OpenFile& put(int file_number, std::unique_ptr<OpenFile> file) {
    const auto index = static_cast<std::size_t>(file_number);
    if (index >= files_.size()) files_.resize(index + 1);
    files_[index] = std::move(file);
    return *files_[index];
  }
  void remove(int file_number) { files_[static_cast<std::size_t>(file_number)].reset(); }
  // One past the highest number used so far.
  int number_end() const { return static_cast<int>(files_.size()); }
  auto begin() { return files_.begin(); }
  auto end() { return files_.end(); }
  auto begin() const { return files_.begin(); }
  auto end() const { return files_.end(); }

 private:
  std::vector<std::unique_ptr<OpenFile>> files_;
};

FileTable open_files;
const ResetAtRestart reset_files(file_abandon_all);

// The last file found in a directory of the command line: the drop file is looked up once, and
// its probe, its read and the readers of the DOOR.SYS made from it all take that file.
struct FoundFile {
  const ResolvedDirectory* directory = nullptr;
  Text path;
  HostPath host;
};
std::optional<FoundFile> last_found;
const ResetAtRestart reset_last_found([] { last_found.reset(); });

// Where a file lands on the host, found once for each file of a directory of the command line.
const HostPath& find_file(const FilePath& file, DosError missing_directory) {
  if (last_found && file.directory != nullptr && last_found->directory == file.directory &&
      last_found->path == file.path) {
    return last_found->host;
  }
  HostPath host = resolve_host_path(file.path, missing_directory, file.directory);
  last_found = FoundFile{file.directory, file.path, std::move(host)};
  return last_found->host;
}

std::string number_subject(int file_number) {
  return "file number " + std::to_string(file_number);
}

void check_number_range(int file_number) {
  if (file_number < 1 || file_number > highest_file_number) {
    raise_failure(DosError::bad_file_name_or_number, number_subject(file_number));
  }
}

OpenFile& open_file(int file_number) {
  check_number_range(file_number);
  OpenFile* const file = open_files.find(file_number);
  if (file == nullptr) {
    raise_failure(DosError::bad_file_name_or_number, number_subject(file_number));
  }
  return *file;
}

// Checks shared by every open: a usable number, a path, no conflict with an open file.
void check_open_request(const FilePath& file, int file_number) {
  check_number_range(file_number);
  if (open_files.find(file_number) != nullptr) {
    raise_failure(DosError::file_already_open, path_as_typed(file.path, file.directory));
  }
  if (file.path.empty()) raise_failure(DosError::bad_file_name_or_number);
}

void check_no_conflict(const std::string& host_path, FileMode mode) {
  for (const auto& file : open_files) {
    if (file && file->host_path == host_path &&
        (mode != FileMode::input || file->mode != FileMode::input)) {
      raise_failure(DosError::file_already_open, host_path);
    }
  }
}

// A new entry in the table, after the checks and the host's open.
OpenFile& register_open_file(int file_number, FileMode mode, const std::string& host_path,
                             HostFile host_file) {
  auto file = std::make_unique<OpenFile>();
  file->mode = mode;
  file->host_path = host_path;
  file->host_file = host_file;
  return open_files.put(file_number, std::move(file));
}

// Ordinary files match a delete; directories, hidden and system files do not.
bool deletable(const HostFileInfo& info) {
  return info.exists && info.is_regular && !info.hidden;
}

// Drops an output file that will not be put in place.
void discard_output(OpenFile& file) {
  host_discard_replacement(file.replacement);
}

[[noreturn]] void fail_output(int file_number, const HostStatus& status) {
  OpenFile& file = *open_files.find(file_number);
  discard_output(file);
  const std::string subject = std::move(file.host_path);
  open_files.remove(file_number);
  raise_failure(status.error, subject, host_failure_reason(status));
}

void flush_output(int file_number) {
  OpenFile& file = *open_files.find(file_number);
  if (file.output_buffer.empty()) return;
  const HostStatus status = host_replacement_write(file.replacement, file.output_buffer);
  file.output_buffer.clear();
  if (status.failed()) fail_output(file_number, status);
}

// Bytes kept until a transfer buffer's worth has gathered; a piece of that size or more goes
// to the host at once, after what was kept, rather than into a copy.
void append_output(int file_number, std::string_view bytes) {
  OpenFile& file = *open_files.find(file_number);
  file.output_length += static_cast<std::uint32_t>(bytes.size());
  if (bytes.size() < transfer_buffer_bytes) {
    file.output_buffer.append(bytes);
    if (file.output_buffer.size() >= transfer_buffer_bytes) flush_output(file_number);
    return;
  }
  flush_output(file_number);
  const HostStatus status = host_replacement_write(file.replacement, bytes);
  if (status.failed()) fail_output(file_number, status);
}

OpenFile& writable_file(int file_number) {
  OpenFile& file = open_file(file_number);
  if (file.mode != FileMode::output || file.finished) {
    raise_failure(DosError::bad_file_mode, file.host_path);
  }
  return file;
}

int peek_byte(OpenFile& file) {
  if (file.input_used == file.input_filled) {
    file.input_used = 0;
    raise_if_failed(host_read(file.host_file, file.input_buffer->data(), transfer_buffer_bytes,
                              file.input_filled),
                    file.host_path);
    file.host_position += file.input_filled;
    ++file.refills;
    if (file.input_filled == 0) return no_byte;
  }
  return static_cast<unsigned char>((*file.input_buffer)[file.input_used]);
}

int next_byte(OpenFile& file) {
  const int byte = peek_byte(file);
  if (byte != no_byte) ++file.input_used;
  return byte;
}

void commit_output(int file_number) {
  flush_output(file_number);
  OpenFile& file = *open_files.find(file_number);
  // The file is now the new one, or a failure ends the run.
  last_found.reset();
  const HostStatus status = host_commit_replacement(file.replacement);
  if (status.failed()) fail_output(file_number, status);
}

}  // namespace

int file_free_number() {
  for (int file_number = 1; file_number <= highest_file_number; ++file_number) {
    if (open_files.find(file_number) == nullptr) return file_number;
  }
  raise_failure(DosError::too_many_files);
}

void file_open_input(const FilePath& file, int file_number) {
  check_open_request(file, file_number);
  const HostPath& target = find_file(file, DosError::path_not_found);
  const std::string host_path = target.full();
  if (!target.exists) raise_failure(DosError::file_not_found, host_path);
  if (target.info.is_directory) raise_failure(DosError::path_file_access_error, host_path);
  check_no_conflict(host_path, FileMode::input);
  HostFile host_file;
  HostStatus opened = host_open_read(host_path, host_file);
  // It was there when it was found, in a directory that is there: it went in between.
  if (opened.error == DosError::path_not_found) opened.error = DosError::file_not_found;
  raise_if_failed(opened, host_path);
  register_open_file(file_number, FileMode::input, host_path, host_file).input_buffer =
      std::make_unique<std::array<char, transfer_buffer_bytes>>();
}

void file_open_output(const FilePath& file, int file_number, const FilePath& made_from) {
  check_open_request(file, file_number);
  HostPath target = find_file(file, DosError::path_not_found);
  if (!target.exists && file.made_in_small_letters && host_names_have_case()) {
    target.name = text_small_letters(target.name);
  }
  const std::string host_path = target.full();
  if (target.exists) {
    // A symbolic link that points nowhere yet is no file to protect.
    const HostFileInfo& info = target.info;
    if (info.exists && (info.is_directory || !info.owner_writable)) {
      raise_failure(DosError::path_file_access_error, host_path);
    }
  }
  // A file that is made gets its readers from the one it is made from; one that is there keeps
  // its own, and the other file is not looked up.
  std::string made_from_host;
  if (!made_from.path.empty() && !target.info.exists) {
    const HostPath& source = find_file(made_from, DosError::path_not_found);
    if (source.exists) made_from_host = source.full();
  }
  check_no_conflict(host_path, FileMode::output);
  // The record before the temporary: a heap too full for the record (DOS) fails with no
  // temporary made, and a temporary once made is in the table that a failure cleans up.
  OpenFile& opened = register_open_file(file_number, FileMode::output, host_path, HostFile());
  const HostStatus begun = host_begin_replacement(host_path, made_from_host, opened.replacement);
  if (begun.failed()) {
    open_files.remove(file_number);
    raise_if_failed(begun, host_path);
  }
}

void file_open_probe(const FilePath& file, int file_number) {
  check_open_request(file, file_number);
  const HostPath& target = find_file(file, DosError::path_not_found);
  const std::string host_path = target.full();
  // Measured by its directory entry alone: nothing is created, also where the user may not
  // write, and a file the user may not read still has its length.
  const HostFileInfo& info = target.info;
  if (info.exists && !info.is_regular) raise_failure(DosError::path_file_access_error, host_path);
  check_no_conflict(host_path, FileMode::record);
  OpenFile& probed = register_open_file(file_number, FileMode::record, host_path, HostFile());
  // A symbolic link that points nowhere is no file either.
  probed.found = info.exists ? ProbeFound::file : ProbeFound::nothing;
  probed.probed_length = static_cast<std::uint32_t>(info.size);
}

namespace {

// A line of an input file longer than a text can be.
[[noreturn]] void raise_line_too_long(const OpenFile& file, std::string_view name_in_failures) {
  if (name_in_failures.empty()) raise_failure(DosError::illegal_function_call, file.host_path);
  const Text line = text_concat(" line ", plain_number(static_cast<std::int32_t>(file.lines_read)));
  raise_failure(DosError::illegal_function_call, text_concat(name_in_failures, line),
                "longer than 32767 characters");
}

// The line at the file's position by the line rules, stored into `line` when one is given, else
// only measured; the position ends after the line's end. Returns the line's length.
std::size_t scan_line(OpenFile& file, Text* line, std::string_view name_in_failures) {
  std::size_t length = 0;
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
    // A line longer than a text can be.
    if (length == text_max_length) raise_line_too_long(file, name_in_failures);
    if (line != nullptr) line->push_back(static_cast<char>(byte));
    ++length;
    after_stored_line_feed = byte == '\n';
  }
  return length;
}

}  // namespace

Text file_read_line(int file_number, std::string_view name_in_failures) {
  Text line;
  file_read_line_within(file_number, text_max_length, line, name_in_failures);
  return line;
}

std::size_t file_read_line_within(int file_number, std::size_t room, Text& line,
                                  std::string_view name_in_failures) {
  line = Text();
  OpenFile& file = open_file(file_number);
  if (file.mode == FileMode::output) raise_failure(DosError::input_past_end, file.host_path);
  if (file.mode != FileMode::input) raise_failure(DosError::bad_file_mode, file.host_path);
  if (file.at_end) raise_failure(DosError::input_past_end, file.host_path);
  const int first = peek_byte(file);
  if (first == no_byte || first == end_of_file_mark) {
    file.at_end = true;
    raise_failure(DosError::input_past_end, file.host_path);
  }
  // The line is measured first and then read into a text of just its length: a text that grew
  // as it was read would hold its old and its new room at once, three times a long line's
  // length, more than the DOS program's data segment has room for.
  const std::size_t used = file.input_used;
  const unsigned long refills = file.refills;
  const std::uint64_t line_start = file.host_position - (file.input_filled - file.input_used);
  const LineEnds line_ends = file.line_ends;
  ++file.lines_read;
  const std::size_t length = scan_line(file, nullptr, name_in_failures);
  if (length > room) return length;
  if (file.refills == refills) {
    file.input_used = used;
  } else {
    raise_if_failed(host_seek(file.host_file, line_start), file.host_path);
    file.host_position = line_start;
    file.input_used = file.input_filled = 0;
  }
  file.at_end = false;
  file.line_ends = line_ends;
  line.reserve(length);
  scan_line(file, &line, name_in_failures);
  return length;
}

void file_write_line(int file_number, const Text& text) {
  const std::string_view pieces[] = {text};
  file_write_line_pieces(file_number, pieces);
}

void file_write_line_pieces(int file_number, std::span<const std::string_view> pieces) {
  writable_file(file_number);
  for (const std::string_view piece : pieces) {
    if (!piece.empty()) append_output(file_number, piece);
  }
  append_output(file_number, "\r\n");
}

std::uint32_t file_length(int file_number) {
  OpenFile& file = open_file(file_number);
  if (file.mode == FileMode::output) {
    flush_output(file_number);
    return file.output_length;
  }
  if (file.mode == FileMode::record) return file.probed_length;
  std::uint32_t size = 0;
  raise_if_failed(host_size(file.host_file, size), file.host_path);
  return size;
}

ProbeFound file_probe_found(int file_number) {
  return open_file(file_number).found;
}

std::string file_host_directory(const FilePath& file) {
  const ResolvedDirectory* directory = file.directory;
  if (directory != nullptr && (directory->state == DirectoryState::as_typed ||
                               directory->state == DirectoryState::by_dos_name)) {
    return directory->host;
  }
  return resolve_host_path(file.path, DosError::path_not_found, directory).directory;
}

void file_finish(int file_number) {
  writable_file(file_number);
  flush_output(file_number);
  OpenFile& file = *open_files.find(file_number);
  // What waits to be put in place holds no more memory than it needs.
  file.output_buffer = std::string();
  const HostStatus status = host_finish_replacement(file.replacement);
  if (status.failed()) fail_output(file_number, status);
  file.finished = true;
}

void file_close(int file_number) {
  check_number_range(file_number);
  OpenFile* const found = open_files.find(file_number);
  if (found == nullptr) return;
  OpenFile& file = *found;
  if (file.mode == FileMode::output) {
    commit_output(file_number);
  } else {
    // A file that was only read is whole, whatever its close says.
    [[maybe_unused]] const HostStatus ignored = host_close(file.host_file);
  }
  open_files.remove(file_number);
}

void file_delete(const FilePath& file) {
  // One file by its path: a wildcard is a bad name, so a pattern never reaches other files.
  const HostPath target = find_file(file, DosError::file_not_found);
  const std::string victim = target.full();
  if (!target.exists || !deletable(target.info)) raise_failure(DosError::file_not_found, victim);
  for (const auto& open : open_files) {
    if (open && open->host_path == victim) raise_failure(DosError::file_already_open, victim);
  }
  // A read-only file is refused as DOS refuses it, whatever its directory allows; otherwise the
  // file system says whether it may go (a directory the user may not write: 75).
  if (!target.info.owner_writable) raise_failure(DosError::path_file_access_error, victim);
  last_found.reset();
  raise_if_failed(host_remove(victim), victim);
}

void file_close_all() {
  for (int file_number = 1; file_number < open_files.number_end(); ++file_number) {
    if (open_files.find(file_number) != nullptr) file_close(file_number);
  }
}

void file_abandon_all() {
  for (auto& file : open_files) {
    if (!file) continue;
    if (file->mode == FileMode::output) {
      discard_output(*file);
    } else {
      // After a failure nothing more can be done about a file that was only read.
      [[maybe_unused]] const HostStatus ignored = host_close(file->host_file);
    }
    file.reset();
  }
}

}  // namespace quilmar
