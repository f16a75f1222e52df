#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "services/dos/text.h"
#include "services/host_path.h"

// Program-wide numbered files, 1 to 255, with the DOS line rules. Every failure is raised
// (raise_failure) with the DOS code and what it was about; nothing is returned.
namespace quilmar {

inline constexpr int highest_file_number = 255;

// The path of a file the program names: its DOS path, and the directory of the command line it
// lies in as resolve_paths found it (none: the whole path is looked up). Every failure names the
// file: its host path once it is known, else the path as the sysop typed it.
struct FilePath {
  FilePath(Text dos_path, const ResolvedDirectory* in = nullptr)
      : path(std::move(dos_path)), directory(in) {}
  FilePath(const char* dos_path) : path(dos_path) {}
  Text path;
  const ResolvedDirectory* directory = nullptr;
  // A file made where there is none is named in capitals, or in small letters where the host's
  // names have letter case and the file's readers look for it so.
  bool made_in_small_letters = false;
};

int file_free_number();
void file_open_input(const FilePath& file, int file_number);
// Written under a temporary name beside the target and put in its place at file_close, so a
// reader never sees a half-written file and a failure leaves the old file whole. A file that
// does not exist yet is readable by no more users than `made_from`, when that is given.
void file_open_output(const FilePath& file, int file_number, const FilePath& made_from = "");
// Measures the file by its directory entry: it opens, creates and changes nothing.
void file_open_probe(const FilePath& file, int file_number);
// A line longer than a text can be is error 5; with `name_in_failures` (the drop file's name)
// the failure names the file and the line's number, else the file's path.
Text file_read_line(int file_number, std::string_view name_in_failures = {});
// The next line into `line` when it holds at most `room` bytes; a longer one is measured and
// passed over, `line` left empty, so that a line that cannot be used is never held. Returns the
// line's length either way.
std::size_t file_read_line_within(int file_number, std::size_t room, Text& line,
                                  std::string_view name_in_failures = {});
void file_write_line(int file_number, const Text& text);
// One line made of pieces written one after another, then its line end: a long piece goes to
// the file as it is, never copied into a buffer.
void file_write_line_pieces(int file_number, std::span<const std::string_view> pieces);
std::uint32_t file_length(int file_number);
// Completes an output file under its temporary name, so that several files are all complete
// before the first is put in place; file_close then puts it there. Nothing more can be written.
void file_finish(int file_number);
void file_close(int file_number);
// Deletes the one file at its path; a wildcard is a bad name (64), never a pattern.
void file_delete(const FilePath& file);
// What file_open_probe found at its path: a file, or nothing (a symbolic link that leads
// nowhere included), measured as empty. The probe opens, creates and changes nothing: the
// length is the directory entry's.
enum class ProbeFound { file, nothing };
ProbeFound file_probe_found(int file_number);
// The host directory that a file is in, for the sysop's messages.
std::string file_host_directory(const FilePath& file);

// Closes every open file as file_close does (used when the program ends normally).
void file_close_all();
// Closes every open file after a failure: output not yet in place is thrown away, so an
// existing file keeps its old content. Raises nothing.
void file_abandon_all();

}  // namespace quilmar
