// Measures quilmar as a sysop runs it: whole processes, standard output redirected.
//   quilmar_bench QUILMAR_BINARY SPAWN_MEASURE FLOOR_CONVERTER FLOOR_WITH_HOST_RULES RUNS
//                 [DYNAMIC_QUILMAR]
// Prints the median wall time and peak resident set of a complete conversion against the floor
// programs and the `true` command (and the Debian package's dynamic build when given), the
// cost of long DORINFO1.DEF lines, and how closely the failing runs keep the tick rules' timing.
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

// The alternating runs of one command, and their median against another's.
struct Series {
  std::string name;
  std::vector<std::string> command;
  std::vector<double> wall_ms;
  long peak_kib = 0;
};

double median_ratio(const Series& top, const Series& bottom) {
  std::vector<double> ratios;
  for (std::size_t index = 0; index < top.wall_ms.size(); ++index) {
    ratios.push_back(top.wall_ms[index] / bottom.wall_ms[index]);
  }
  return median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: quilmar_bench QUILMAR_BINARY SPAWN_MEASURE FLOOR_CONVERTER "
                 "FLOOR_WITH_HOST_RULES RUNS [DYNAMIC_QUILMAR]\n");
    return 2;
  }
  const auto absolute = [](const char* path) { return std::filesystem::absolute(path).string(); };
  const std::string quilmar = absolute(argv[1]);
  measure_helper = absolute(argv[2]);
  const int runs = std::atoi(argv[5]);
  const std::string work =
      std::filesystem::temp_directory_path() / ("quilmar-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  write_dorinfo(work, 20);

  std::vector<Series> series = {
      {"quilmar", {quilmar, ".", "."}, {}, 0},
      {"floor", {absolute(argv[3]), ".", "."}, {}, 0},
      {"floor with host rules", {absolute(argv[4]), ".", "."}, {}, 0},
      {"true", {"/bin/true"}, {}, 0},
  };
  if (argc > 6)
    series.push_back({"quilmar, dynamic (package)", {absolute(argv[6]), ".", "."}, {}, 0});
  // Alternating runs, so that all of them see the same machine; each round starts with the
  // next one, so that none always follows the same one (a heavy start leaves caches cold).
  for (const Series& each : series) run(each.command, work);
  for (int index = 0; index < runs; ++index) {
    for (std::size_t turn = 0; turn < series.size(); ++turn) {
      Series& each = series[(turn + static_cast<std::size_t>(index)) % series.size()];
      const Run result = run(each.command, work);
      if (result.status != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", each.name.c_str(), result.status);
        return 1;
      }
      each.wall_ms.push_back(result.wall_ms);
      each.peak_kib = std::max(each.peak_kib, result.peak_kib);
    }
  }
  std::printf("conversion, %d alternating runs, stdout redirected\n", runs);
  for (const Series& each : series) {
    std::printf("  %-27s median %.3f ms  peak RSS %ld KiB\n", each.name.c_str(),
                median(each.wall_ms), each.peak_kib);
  }
  const Series& converted = series[0];
  std::printf("  median ratio quilmar/floor %.3f (target <= 1.05)\n",
              median_ratio(converted, series[1]));
  std::printf("  median ratio quilmar/floor with host rules %.3f; the rules' calls cost %.3f\n",
              median_ratio(converted, series[2]), median_ratio(series[2], series[1]));
  std::printf("  median ratio quilmar/true %.3f, floor/true %.3f\n",
              median_ratio(converted, series[3]), median_ratio(series[1], series[3]));
  if (series.size() > 4) {
    std::printf("  median ratio dynamic/floor %.3f\n", median_ratio(series[4], series[1]));
  }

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
