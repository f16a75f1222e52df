/*
 * Drives DOS programs through DOSBox and reduces the session to pass or fail. A caller first puts
 * RUN.BAT and the recorder's text on the drive, then runs the session and reads the recorded
 * files.
 */
#include "dos/dosbox_session.h"

#include "e2e/tmux_session.h"
#include "support/temp_dir.h"

namespace quilmar::testing {

bool run_dosbox_batch(const std::string& drive_c, int timeout_seconds, const std::string& drive_d) {
  TempDir configuration;
  // As fast as the host allows, silent, nothing drawn anywhere.
  write_file(configuration / "dosbox.conf",
             "[sdl]\noutput=surface\n[cpu]\ncycles=max\n[render]\nframeskip=0\n"
             "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n[midi]\nmpu401=none\n");
  int status = -1;
  shell_output("cd " + shell_quote(configuration.path()) +
                   " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout " +
                   std::to_string(timeout_seconds) + " dosbox -conf dosbox.conf -noconsole -c " +
                   shell_quote("mount c " + drive_c) +
                   (drive_d.empty() ? "" : " -c " + shell_quote("mount d " + drive_d)) +
                   " -c c: -c RUN.BAT >dosbox.log 2>&1",
               &status);
  // The timeout command exits nonzero when it has to stop DOSBox, so a hung batch gives false.
  return status == 0;
}

std::string errorlevel_recorder() {
  std::string batch = "@echo off\n";
  // IF ERRORLEVEL n holds for n and above, so the tests run downwards: 130 fails 255 to 131, then
  // jumps to e130.
  for (int value = 255; value >= 1; --value) {
    batch += "if errorlevel " + std::to_string(value) + " goto e" + std::to_string(value) + "\n";
  }
  batch += "echo 0 > \\R\\%1.RC\ngoto end\n";
  for (int value = 255; value >= 1; --value) {
    batch += ":e" + std::to_string(value) + "\necho " + std::to_string(value) +
             " > \\R\\%1.RC\ngoto end\n";
  }
  return dos_lines(batch + ":end\n");
}

std::string dos_lines(const std::string& text) {
  std::string lines;
  for (const char byte : text) {
    // Input must have bare LFs, as a CR LF would become CR CR LF.
    if (byte == '\n') lines.push_back('\r');
    lines.push_back(byte);
  }
  return lines;
}

}  // namespace quilmar::testing
