/*
 * Keeps one process-wide string naming what an operation worked on; each note overwrites the last,
 * and a restart clears it.
 */
#include "services/failure_subject.h"

#include "services/reset_at_restart.h"

namespace quilmar {
namespace {

std::string subject;
const ResetAtRestart reset_subject(forget_failure_subject);

}  // namespace

void note_failure_subject(const std::string& noted) {
  subject = noted;
}

const std::string& failure_subject() {
  return subject;
}

void forget_failure_subject() {
  subject.clear();
}

}  // namespace quilmar
