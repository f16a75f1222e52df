#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace quilmar {

// The DOS runtime's error codes, by their real numbers: the failures the services raise and
// every code the error trap has a message for. A code returned is a failure to raise or to
// drop on purpose, never to forget.
enum class [[nodiscard]] DosError : std::uint8_t{
    none = 0,
    syntax_error = 2,
    out_of_data = 4,
    illegal_function_call = 5,
    overflow = 6,
    out_of_memory = 7,
    division_by_zero = 11,
    illegal_in_direct_mode = 12,
    type_mismatch = 13,
    out_of_string_space = 14,
    cannot_continue = 17,
    device_fault = 25,
    field_overflow = 50,
    internal_error = 51,
    bad_file_name_or_number = 52,
    file_not_found = 53,
    bad_file_mode = 54,
    file_already_open = 55,
    field_statement_active = 56,
    io_error = 57,
    file_already_exists = 58,
    bad_record_length = 59,
    disk_full = 61,
    input_past_end = 62,
    bad_record_number = 63,
    bad_file_name = 64,
    too_many_files = 67,
    device_unavailable = 68,
    communications_buffer_overflow = 69,
    permission_denied = 70,
    disk_not_ready = 71,
    disk_media_error = 72,
    path_file_access_error = 75,
    path_not_found = 76,
    invalid_name = 81,
    table_not_found = 82,
    index_not_found = 83,
    invalid_column = 84,
    no_current_record = 85,
    dupe_value_for_unique_index = 86,
    invalid_operation_on_null_index = 87,
};

constexpr int code_number(DosError error) {
  return static_cast<int>(error);
}

// A failure and its facts, carried from where it happens to the error trap: the code, what it
// was about (the path as the sysop typed it, a setting and its value; empty when nothing is
// worth naming) and, where the host gave one, the host's own words for it.
struct Failure {
  Failure() = default;
  Failure(DosError failed, std::string about = {}, std::string reason = {})
      : code(failed), subject(std::move(about)), host_reason(std::move(reason)) {}

  DosError code = DosError::none;
  std::string subject;
  std::string host_reason;
};

// A failure either unwinds to the process operations or is handed over on the spot; a build
// that can do neither would end at its first failure without a report.
#if !__cpp_exceptions && !QUILMAR_RAISE_HANDS_OVER
#error "a build without exceptions hands failures over: define QUILMAR_RAISE_HANDS_OVER=1"
#endif

// A failure as the hosted builds raise it: thrown, and caught in one place by the process
// operations, which hand it to the installed failure handler.
class RunError : public std::exception {
 public:
  explicit RunError(Failure failure) : failure_(std::move(failure)) {}
  const Failure& failure() const noexcept { return failure_; }
  int code() const noexcept { return code_number(failure_.code); }
  const char* what() const noexcept override { return "quilmar run error"; }

 private:
  Failure failure_;
};

// The one way the services and the host raise a failure. It never returns: nothing resumes.
// The hosted builds throw a RunError; a build without unwinding (QUILMAR_RAISE_HANDS_OVER, the
// DOS program's way) calls the installed hand-over directly, on top of the failed step.
[[noreturn]] void raise_failure(DosError code, std::string_view subject = {},
                                std::string_view host_reason = {});

// Where raise_failure hands a failure over in a build without unwinding; the process
// operations install it before anything can fail.
using FailureHandOver = void (*)(const Failure& failure);
void install_failure_hand_over(FailureHandOver hand_over);

}  // namespace quilmar
