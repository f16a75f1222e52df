#include "services/failure_subject.h"

namespace quilmar {
namespace {

std::string subject;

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
