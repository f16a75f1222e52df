#pragma once

#include <string_view>

#include "services/dos/dos_error.h"

namespace quilmar {

struct ErrorMessage {
  DosError code;
  std::string_view text;
};

// The trap's 39 messages, in their order.
extern const ErrorMessage error_messages[39];

// The message of a code; nullptr for a code without one.
const ErrorMessage* message_for(DosError code);

}  // namespace quilmar
