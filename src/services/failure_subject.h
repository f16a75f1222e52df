#pragma once

#include <string>

namespace quilmar {

// What the operation that failed was working on, for the one line the sysop reads on the error
// stream: the path a file operation was given (the host's path once it was formed, else the
// DOS path), or the setting or value a step was reading. Each operation notes its own; a
// failure leaves the last one noted.
void note_failure_subject(const std::string& subject);
const std::string& failure_subject();
void forget_failure_subject();

}  // namespace quilmar
