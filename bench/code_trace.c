/* Runs a command one instruction at a time and prints the address of every instruction the
 * first time it runs, in valgrind lackey's form ("I  address,1"), for scripts/startup-order.sh.
 * A native run, unlike one under valgrind, takes the paths the real processor and kernel make
 * it take: the string functions chosen for this processor, the set-up of the kernel's vDSO.
 *   code_trace OUTPUT COMMAND [ARGUMENT...]                                             */
#define _GNU_SOURCE
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

/* Addresses below this are the program's image (a static executable at a fixed address). */
#define IMAGE_END 0x10000000UL

static unsigned char seen[IMAGE_END / 8];

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  FILE* const output = fopen(argv[1], "w");
  if (output == NULL) return 2;
  const pid_t child = fork();
  if (child == 0) {
    ptrace(PTRACE_TRACEME, 0, NULL, NULL);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0); /* stopped at the exec */
  while (WIFSTOPPED(status)) {
    struct user_regs_struct registers;
    if (ptrace(PTRACE_GETREGS, child, NULL, &registers) == 0) {
      const unsigned long address = registers.rip;
      if (address < IMAGE_END && !(seen[address / 8] & (1u << (address % 8)))) {
        seen[address / 8] |= (unsigned char)(1u << (address % 8));
        fprintf(output, "I  %08lx,1\n", address);
      }
    }
    const int pending = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);
    if (ptrace(PTRACE_SINGLESTEP, child, NULL, (void*)(long)pending) != 0) break;
    if (waitpid(child, &status, 0) < 0) break;
  }
  if (fclose(output) != 0) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
