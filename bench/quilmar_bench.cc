// Measures quilmar as a sysop runs it: whole processes, standard output redirected.
//   quilmar_bench QUILMAR_BINARY SPAWN_MEASURE FLOOR_CONVERTER FLOOR_WITH_HOST_RULES RUNS
//                 [--laid-out FLOOR_CONVERTER FLOOR_WITH_HOST_RULES] [--dynamic DYNAMIC_QUILMAR]
// Prints the median wall time and peak resident set of a complete conversion against the floor
// programs (and the same laid out as quilmar is), the `true` command and the Debian package's
// dynamic build when given, the cost of long DORINFO1.DEF lines, and how closely the failing
// runs keep the tick rules' timing.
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

// One command's runs, from every comparison it is in.
struct Series {
  std::string name;
  std::vector<std::string> command;
  std::vector<double> wall_ms;
  long peak_kib = 0;
};

Run measured(Series& each, const std::string& directory) {
  const Run result = run(each.command, directory);
  if (result.status != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", each.name.c_str(), result.status);
    std::exit(1);
  }
  each.wall_ms.push_back(result.wall_ms);
  each.peak_kib = std::max(each.peak_kib, result.peak_kib);
  return result;
}

// The median ratio of two commands' times over paired runs: one run of each, one after the
// other, so that both see the same machine, the first of the pair taking turns. A run costs
// more after a heavy one (the package build leaves the caches cold): in a longer rotation one
// command would always follow the same other one.
double paired_ratio(Series& top, Series& bottom, int runs, const std::string& directory) {
  std::vector<double> ratios;
  for (int index = 0; index < runs; ++index) {
    double top_ms = 0;
    double bottom_ms = 0;
    if (index % 2 == 0) {
      top_ms = measured(top, directory).wall_ms;
      bottom_ms = measured(bottom, directory).wall_ms;
    } else {
      bottom_ms = measured(bottom, directory).wall_ms;
      top_ms = measured(top, directory).wall_ms;
    }
    ratios.push_back(top_ms / bottom_ms);
  }
  return median(ratios);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr,
                 "usage: quilmar_bench QUILMAR_BINARY SPAWN_MEASURE FLOOR_CONVERTER "
                 "FLOOR_WITH_HOST_RULES RUNS [--laid-out FLOOR_CONVERTER FLOOR_WITH_HOST_RULES] "
                 "[--dynamic DYNAMIC_QUILMAR]\n");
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

  // Series by name; a program not given is not measured.
  std::vector<Series> series = {
      {"quilmar", {quilmar, ".", "."}, {}, 0},
      {"floor", {absolute(argv[3]), ".", "."}, {}, 0},
      {"floor with host rules", {absolute(argv[4]), ".", "."}, {}, 0},
      {"true", {"/bin/true"}, {}, 0},
      // The cost of the other drop files: every one asked for, against the same run of DOOR.SYS
      // alone, both started through env.
      {"quilmar, all seven drop files",
       {"/usr/bin/env",
        "QUILMAR_WRITE=DOOR.SYS,DOOR32.SYS,CHAIN.TXT,DOORFILE.SR,CALLINFO.BBS,SFDOORS.DAT,"
        "TRIBBS.SYS",
        quilmar, ".", "."},
       {},
       0},
      {"quilmar, DOOR.SYS alone", {"/usr/bin/env", quilmar, ".", "."}, {}, 0},
  };
  for (int index = 6; index < argc; ++index) {
    const std::string option = argv[index];
    if (option == "--laid-out" && index + 2 < argc) {
      series.push_back({"floor, laid out", {absolute(argv[index + 1]), ".", "."}, {}, 0});
      series.push_back(
          {"floor with host rules, laid out", {absolute(argv[index + 2]), ".", "."}, {}, 0});
      index += 2;
    } else if (option == "--dynamic" && index + 1 < argc) {
      series.push_back({"quilmar, dynamic (package)", {absolute(argv[++index]), ".", "."}, {}, 0});
    } else {
      std::fprintf(stderr, "quilmar_bench: unknown argument %s\n", option.c_str());
      return 2;
    }
  }
  const auto named = [&](const std::string& name) -> Series* {
    for (Series& each : series) {
      if (each.name == name) return &each;
    }
    return nullptr;
  };
  struct Comparison {
    const char* top;
    const char* bottom;
    const char* note;
  };
  const Comparison comparisons[] = {
      {"quilmar", "floor", " (target <= 1.05)"},
      {"quilmar", "floor with host rules", ""},
      {"floor with host rules", "floor", " (the rules' calls)"},
      {"quilmar", "floor, laid out", " (target <= 1.05)"},
      {"quilmar", "floor with host rules, laid out", ""},
      {"floor with host rules, laid out", "floor, laid out", " (the rules' calls)"},
      {"quilmar", "true", ""},
      {"floor", "true", ""},
      {"quilmar, dynamic (package)", "floor", ""},
      {"quilmar, all seven drop files", "quilmar, DOOR.SYS alone", " (the six more files)"},
  };
  for (Series& each : series) run(each.command, work);
  std::vector<std::string> ratios;
  for (const Comparison& comparison : comparisons) {
    Series* const top = named(comparison.top);
    Series* const bottom = named(comparison.bottom);
    if (top == nullptr || bottom == nullptr) continue;
    char line[200];
    std::snprintf(line, sizeof line, "  median ratio %s / %s %.3f%s\n", comparison.top,
                  comparison.bottom, paired_ratio(*top, *bottom, runs, work), comparison.note);
    ratios.push_back(line);
  }
  std::printf("conversion, %d paired runs for each ratio, stdout redirected\n", runs);
  for (const Series& each : series) {
    std::printf("  %-32s median %.3f ms  peak RSS %ld KiB\n", each.name.c_str(),
                median(each.wall_ms), each.peak_kib);
  }
  for (const std::string& line : ratios) std::fputs(line.c_str(), stdout);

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
