#pragma once

#include <exception>

namespace quilmar {

// The one failure the services raise: a numeric code from 1 to 255. Nothing returns a failure;
// the driver hands the code to the installed failure handler.
class RunError : public std::exception {
 public:
  explicit RunError(int code) : code_(code) {}
  int code() const noexcept { return code_; }
  const char* what() const noexcept override { return "quilmar run error"; }

 private:
  int code_;
};

// Codes the services raise, by their historical numbers.
namespace error_code {
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int type_mismatch = 13;
inline constexpr int out_of_string_space = 14;
inline constexpr int device_fault = 25;
inline constexpr int bad_file_name_or_number = 52;
inline constexpr int file_not_found = 53;
inline constexpr int bad_file_mode = 54;
inline constexpr int file_already_open = 55;
inline constexpr int io_error = 57;
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int bad_record_number = 63;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int device_unavailable = 68;
inline constexpr int permission_denied = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int path_file_access_error = 75;
inline constexpr int path_not_found = 76;
}  // namespace error_code

}  // namespace quilmar
