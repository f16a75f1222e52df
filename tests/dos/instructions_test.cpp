// QUILMAR.EXE needs a 386 with a 387 and nothing newer: the code holds no instruction of a 486
// or a Pentium (bswap, cmpxchg, xadd, cpuid, rdtsc, cmov, fcomi, fcmov, MMX or SSE).
#include <gtest/gtest.h>

#include <sstream>

#include "dos/emulator_run.h"
#include "e2e/tmux_session.h"

namespace quilmar::testing {
namespace {

TEST(DosProgram, HoldsNoInstructionNewerThanA386AndA387) {
  const std::string elf = dos_build_directory() + "/src/host/dos/quilmar.elf";
  int status = -1;
  const std::string listing =
      shell_output("objdump -d -m i8086 -j .text " + shell_quote(elf), &status);
  ASSERT_EQ(status, 0);
  ASSERT_GT(listing.size(), 100000u) << "no code disassembled";
  const char* newer[] = {"bswap",  "cmpxchg", "xadd",   "cpuid",  "rdtsc", "cmov", "fcomi",
                         "fucomi", "fcmov",   "invlpg", "wbinvd", "%mm",   "%xmm", "sysenter"};
  std::istringstream lines(listing);
  int found = 0;
  for (std::string line; std::getline(lines, line);) {
    for (const char* instruction : newer) {
      if (line.find(instruction) != std::string::npos && ++found <= 5) {
        ADD_FAILURE() << line;
      }
    }
  }
  EXPECT_EQ(found, 0);
}

}  // namespace
}  // namespace quilmar::testing
