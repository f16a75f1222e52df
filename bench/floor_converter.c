/* The least an atomic DORINFO1.DEF to DOOR.SYS converter can cost: read the drop file, write
 * the 31 lines to a temporary file beside DOOR.SYS, rename it over the old one, and write a
 * screen log of the size quilmar writes to its redirected output. No checks, no screen, no
 * failure handling: a floor to measure quilmar against, not a program to use.
 *   floor_converter SOURCE-DIRECTORY TARGET-DIRECTORY
 * Built with HOST_RULES, it also makes the calls quilmar must make on Linux and the floor
 * leaves out: the terminal checks, the signal handlers, the working directory and the typed
 * directory, the probe's length, the look at DOOR.SYS itself (a link?), and the old file's
 * mode and owner on the new one.                                                         */
#define _GNU_SOURCE
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>
#include <unistd.h>

/* The bytes of quilmar's log of a successful run. */
#define LOG_BYTES 1760

#ifdef HOST_RULES
static void on_signal(int signal_number) {
  (void)signal_number;
}
#endif

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  char path[4096];
  char input[8192];
#ifdef HOST_RULES
  struct termios mode;
  tcgetattr(1, &mode);
  tcgetattr(0, &mode);
  const int handled[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};
  for (unsigned i = 0; i < sizeof handled / sizeof handled[0]; ++i) signal(handled[i], on_signal);
  signal(SIGXFSZ, SIG_IGN);
  char working[4096];
  struct stat status;
  if (getcwd(working, sizeof working) == NULL || stat(argv[1], &status) != 0) return 1;
#endif
  snprintf(path, sizeof path, "%s/DORINFO1.DEF", argv[1]);
  const int source = open(path, O_RDONLY | O_CLOEXEC);
  if (source < 0) return 1;
#ifdef HOST_RULES
  if (fstat(source, &status) != 0) return 1;
#endif
  const ssize_t length = read(source, input, sizeof input - 1);
  close(source);
  if (length <= 0) return 1;
  input[length] = '\0';
  const char* lines[12] = {0};
  char* cursor = input;
  for (int line = 0; line < 12 && cursor != NULL; ++line) {
    lines[line] = cursor;
    cursor = strstr(cursor, "\r\n");
    if (cursor != NULL) {
      *cursor = '\0';
      cursor += 2;
    }
  }
  for (int line = 0; line < 12; ++line) {
    if (lines[line] == NULL) lines[line] = "";
  }
  char output[16384];
  const int written = snprintf(
      output, sizeof output,
      "%s:\r\n%.*s\r\n8\r\n1\r\nN\r\nY\r\nN\r\nY\r\nY\r\n%s %s\r\n%s\r\n555-1212\r\n555-1212\r\n"
      "TRELLUMB\r\n%s\r\n10\r\n06/01/90\r\n%d\r\n%s\r\nGR\r\n24\r\nN\r\nABCD\r\nA\r\n12/12/99\r\n"
      "12\r\nX\r\n10\r\n10\r\n3\r\n100\r\n",
      lines[3], (int)strcspn(lines[4], " "), lines[4], lines[6], lines[7], lines[8], lines[10],
      60 * atoi(lines[11]), lines[11]);
  char temporary[4096];
  char target[4096];
  snprintf(temporary, sizeof temporary, "%s/.DOOR.SYS.%d", argv[2], (int)getpid());
  snprintf(target, sizeof target, "%s/DOOR.SYS", argv[2]);
#ifdef HOST_RULES
  const int old = lstat(target, &status);
#endif
  const int file = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (file < 0) return 1;
#ifdef HOST_RULES
  if (old == 0) {
    fchmod(file, status.st_mode & 07777);
    if (geteuid() == 0 && fchown(file, status.st_uid, status.st_gid) != 0) return 1;
  }
#endif
  if (write(file, output, (size_t)written) != written) return 1;
  close(file);
  if (rename(temporary, target) != 0) return 1;
  static char log[LOG_BYTES];
  memset(log, ' ', sizeof log);
  if (write(1, log, sizeof log) != (ssize_t)sizeof log) return 1;
  return 0;
}
