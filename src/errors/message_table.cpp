/*
 * Pairs failure codes with the fixed texts the operator sees. The trap prints a text whole, while
 * failure_report drops everything through the first ": " and brackets the rest, so "Error 53: File
 * Not Found" becomes "(File Not Found)". A new row needs that separator: without it the search
 * gives npos, adding 2 wraps to 1, and the report loses just the first letter. The number inside a
 * text is typed by hand, not derived from the code beside it, so the two must be kept in step.
 */
#include "errors/message_table.h"

namespace quilmar {

// The texts as the operators have always seen them, irregular capitals included.
constinit const ErrorMessage error_messages[39] = {
    {DosError::syntax_error, "Error 2: Syntax Error"},
    {DosError::out_of_data, "Error 4: Out of Data"},
    {DosError::illegal_function_call, "Error 5: Illegal Function Call"},
    {DosError::overflow, "Error 6: Memory Overflow"},
    {DosError::out_of_memory, "Error 7: Out of Memory"},
    {DosError::division_by_zero, "Error 11: Division by Zero"},
    {DosError::illegal_in_direct_mode, "Error 12: Illegal in Direct Mode"},
    {DosError::out_of_string_space, "Error 14: Out of String Space"},
    {DosError::cannot_continue, "Error 17: Cannot Continue"},
    {DosError::device_fault, "Error 25: Device Fault"},
    {DosError::field_overflow, "Error 50: Field Overflow"},
    {DosError::internal_error, "Error 51: Internal Error"},
    {DosError::bad_file_name_or_number, "Error 52: Bad File Name or Number"},
    {DosError::file_not_found, "Error 53: File Not Found"},
    {DosError::bad_file_mode, "Error 54: Bad File Mode"},
    {DosError::file_already_open, "Error 55: File Already Open"},
    {DosError::field_statement_active, "Error 56: Field Statement Active"},
    {DosError::io_error, "Error 57: I/O Error"},
    {DosError::file_already_exists, "Error 58: File Already Exists"},
    {DosError::bad_record_length, "Error 59: Bad Record Length"},
    {DosError::disk_full, "Error 61: Disk Full"},
    {DosError::input_past_end, "Error 62: Input Past End of File"},
    {DosError::bad_record_number, "Error 63: Bad Record number"},
    {DosError::bad_file_name, "Error 64: Bad File Name"},
    {DosError::too_many_files, "Error 67: Too Many Files"},
    {DosError::device_unavailable, "Error 68: Device Unavailable"},
    {DosError::communications_buffer_overflow, "Error 69: Communications Buffer Overflow"},
    {DosError::permission_denied, "Error 70: Permission Denied"},
    {DosError::disk_not_ready, "Error 71: Disk Not Ready"},
    {DosError::disk_media_error, "Error 72: Disk Media Error"},
    {DosError::path_file_access_error, "Error 75: Path/File Access Error"},
    {DosError::path_not_found, "Error 76: Path Not Found"},
    {DosError::invalid_name, "Error 81: Invalid Name"},
    {DosError::table_not_found, "Error 82: Table Not Found"},
    {DosError::index_not_found, "Error 83: Index not Found"},
    {DosError::invalid_column, "Error 84: Invalid Column"},
    {DosError::no_current_record, "Error 85: No current Record"},
    {DosError::dupe_value_for_unique_index, "Error 86: Dupe Value for Unique Index"},
    {DosError::invalid_operation_on_null_index, "Error 87: Invalid Oper'n on Null Index"},
};

// The pointer leads into the static table, so it stays valid for the whole run and the caller
// frees nothing.
const ErrorMessage* message_for(DosError code) {
  for (const ErrorMessage& message : error_messages) {
    // The first match wins: a second row for the same code would never be shown.
    if (message.code == code) return &message;
  }
  // Code 13, which unconvertible minutes can raise, ends here: the trap prints no message but
  // still the number, and the report goes from "error 13" straight to the subject.
  return nullptr;
}

}  // namespace quilmar
