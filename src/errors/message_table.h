#pragma once

#include <string_view>

namespace quilmar {

struct ErrorMessage {
  int code;
  std::string_view text;
};

// The trap's 39 messages, in their order.
extern const ErrorMessage error_messages[39];

}  // namespace quilmar
