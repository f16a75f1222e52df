// Measures quilmar as a sysop runs it: whole processes, standard output redirected.
//   quilmar_bench QUILMAR_BINARY SPAWN_MEASURE FLOOR_CONVERTER [RUNS]
// Prints the median wall time and peak resident set of a complete conversion against the
// `true` command, the cost of long DORINFO1.DEF lines, and how closely the failing runs keep the
// tick rules' timing.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double wall_ms;
  long peak_kib;
  int status;
};

std::string measure_helper;

// Runs the command through the small measuring helper and reads back what it saw.
Run run(const std::vector<std::string>& command, const std::string& directory) {
  std::vector<std::string> full = {measure_helper, directory};
  full.insert(full.end(), command.begin(), command.end());
  std::vector<char*> arguments;
  for (const std::string& argument : full) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  int report[2];
  if (pipe(report) != 0) std::exit(1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, report[1], 1);
  posix_spawn_file_actions_addclose(&actions, report[0]);
  pid_t child = 0;
  if (posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ) != 0) {
    std::perror("posix_spawn");
    std::exit(1);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(report[1]);
  char buffer[128] = {};
  const ssize_t count = read(report[0], buffer, sizeof buffer - 1);
  close(report[0]);
  waitpid(child, nullptr, 0);
  Run result{0, 0, -1};
  long wall_us = 0;
  if (count > 0 &&
      std::sscanf(buffer, "%ld %ld %d", &wall_us, &result.peak_kib, &result.status) == 3) {
    result.wall_ms = wall_us / 1000.0;
  }
  return result;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void write_dorinfo(const std::string& directory, std::size_t line_bytes) {
  std::ofstream out(directory + "/DORINFO1.DEF", std::ios::binary);
  const std::string filler(line_bytes, 'x');
  out << filler << "\r\n"
      << filler << "\r\n"
      << filler << "\r\nCOM1\r\n2400 BAUD,N,8,1\r\n0\r\n"
      << "JANE\r\nCALLER\r\n"
      << filler << "\r\n1\r\n50\r\n60\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: quilmar_bench QUILMAR_BINARY SPAWN_MEASURE FLOOR_CONVERTER [RUNS]\n");
    return 2;
  }
  const std::string quilmar = std::filesystem::absolute(argv[1]).string();
  measure_helper = std::filesystem::absolute(argv[2]).string();
  const std::string floor_converter = std::filesystem::absolute(argv[3]).string();
  const int runs = argc > 4 ? std::atoi(argv[4]) : 101;
  const std::string work =
      std::filesystem::temp_directory_path() / ("quilmar-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  write_dorinfo(work, 20);
  const std::string true_path = "/bin/true";

  // Alternating runs, so that all three see the same machine.
  std::vector<double> quilmar_ms, floor_ms, true_ms;
  long quilmar_peak = 0, floor_peak = 0, true_peak = 0;
  run({quilmar, ".", "."}, work);
  for (int index = 0; index < runs; ++index) {
    const Run converted = run({quilmar, ".", "."}, work);
    const Run least = run({floor_converter, ".", "."}, work);
    const Run nothing = run({true_path}, work);
    if (converted.status != 0 || least.status != 0) {
      std::fprintf(stderr, "a conversion ended with status %d / %d\n", converted.status,
                   least.status);
      return 1;
    }
    quilmar_ms.push_back(converted.wall_ms);
    floor_ms.push_back(least.wall_ms);
    true_ms.push_back(nothing.wall_ms);
    quilmar_peak = std::max(quilmar_peak, converted.peak_kib);
    floor_peak = std::max(floor_peak, least.peak_kib);
    true_peak = std::max(true_peak, nothing.peak_kib);
  }
  std::vector<double> against_true, against_floor, floor_against_true;
  for (int index = 0; index < runs; ++index) {
    against_true.push_back(quilmar_ms[index] / true_ms[index]);
    against_floor.push_back(quilmar_ms[index] / floor_ms[index]);
    floor_against_true.push_back(floor_ms[index] / true_ms[index]);
  }
  std::printf("conversion, %d alternating runs, stdout redirected\n", runs);
  std::printf("  quilmar  median %.3f ms  peak RSS %ld KiB\n", median(quilmar_ms), quilmar_peak);
  std::printf("  floor    median %.3f ms  peak RSS %ld KiB\n", median(floor_ms), floor_peak);
  std::printf("  true     median %.3f ms  peak RSS %ld KiB\n", median(true_ms), true_peak);
  std::printf("  median ratio quilmar/floor %.3f (target <= 1.05)\n", median(against_floor));
  std::printf("  median ratio quilmar/true  %.3f, floor/true %.3f\n", median(against_true),
              median(floor_against_true));

  std::printf("\nDORINFO1.DEF line length (lines 1-3 and 9)\n");
  for (std::size_t bytes : {1u, 1000u, 32767u}) {
    write_dorinfo(work, bytes);
    std::vector<double> times;
    for (int index = 0; index < runs; ++index)
      times.push_back(run({quilmar, ".", "."}, work).wall_ms);
    std::printf("  %6zu bytes  median %.3f ms\n", bytes, median(times));
  }

  std::printf("\ntiming of the failing runs (no keyboard), against the tick rules\n");
  constexpr double tick_ms = 65536.0 * 1000 / 1193180;
  write_dorinfo(work, 20);
  {
    std::ofstream(work + "/DORINFO1.DEF", std::ios::binary) << "one line\r\n";
    // The wait begins 1/32 tick before the 61st siren tone ends, and lasts 55 ticks.
    const double expected = ((61 * 16 - 1) / 32.0 + 55) * tick_ms;
    const Run trap = run({quilmar, ".", "."}, work);
    std::printf("  error trap   %.1f ms, rules %.1f ms, error %+.1f ms (status %d)\n", trap.wall_ms,
                expected, trap.wall_ms - expected, trap.status);
  }
  {
    std::filesystem::remove(work + "/DORINFO1.DEF");
    std::filesystem::create_directories(work + "/EMPTY");
    const double expected = ((30 * 19 - 1) / 32.0 + 73) * tick_ms;
    const Run report = run({quilmar, "EMPTY", "."}, work);
    std::printf("  path error   %.1f ms, rules %.1f ms, error %+.1f ms (status %d)\n",
                report.wall_ms, expected, report.wall_ms - expected, report.status);
  }
  std::filesystem::remove_all(work);
  return 0;
}
