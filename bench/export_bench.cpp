// SPDX-License-Identifier: GPL-3.0-or-later
// corvania export as whole processes, from the spawn to the end of the process, beside
// the floor of a minimal Qt program that writes one picture (corvania-png-floor):
//
// Export/Floor        corvania-png-floor FILE.png
// Export/OneChart     corvania export frequency-analyzer -o FILE.png
// Export/EveryScreen  corvania export --all DIR: every screen of the table in one process
//
// x_floor is the time as a multiple of the floor, measured just before each benchmark's
// loop so that both see the machine in the same state. The processes inherit the run's
// data folder, which holds no draws.csv: they draw the built-in history.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace corvania::bench {
namespace {

// Runs `arguments` (the program first) to its end, its output thrown away; true when it
// ended with exit status 0.
bool RunToEnd(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

double SecondsToRun(const std::vector<std::string>& arguments) {
  const auto start = std::chrono::steady_clock::now();
  if (!RunToEnd(arguments)) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Outputs {
  QTemporaryDir folder;
  std::string File(const char* name) const { return folder.filePath(name).toStdString(); }
};

std::vector<std::string> FloorCommand(const Outputs& outputs) {
  return {CORVANIA_PNG_FLOOR, outputs.File("floor.png")};
}

// The floor now: the median of five runs.
double FloorSeconds(const Outputs& outputs) {
  std::vector<double> samples;
  for (int i = 0; i < 5; ++i) samples.push_back(SecondsToRun(FloorCommand(outputs)));
  std::ranges::sort(samples);
  return samples[samples.size() / 2];
}

void RunProcesses(benchmark::State& state, const std::vector<std::string>& command,
                  bool againstFloor) {
  const Outputs outputs;
  const double floor = againstFloor ? FloorSeconds(outputs) : 0;
  double total = 0;
  for (auto _ : state) {
    const double seconds = SecondsToRun(command);
    if (seconds < 0) {
      state.SkipWithError("the process failed");
      return;
    }
    state.SetIterationTime(seconds);
    total += seconds;
  }
  if (againstFloor && floor > 0 && state.iterations() > 0) {
    state.counters["x_floor"] = total / static_cast<double>(state.iterations()) / floor;
  }
}

void ExportFloor(benchmark::State& state) {
  const Outputs outputs;
  RunProcesses(state, FloorCommand(outputs), false);
}

void ExportOneChart(benchmark::State& state) {
  const Outputs outputs;
  RunProcesses(state,
               {CORVANIA_PROGRAM, "export", "frequency-analyzer", "-o", outputs.File("chart.png")},
               true);
}

void ExportEveryScreen(benchmark::State& state) {
  const Outputs outputs;
  RunProcesses(state, {CORVANIA_PROGRAM, "export", "--all", outputs.File("all")}, true);
}

BENCHMARK(ExportFloor)->Name("Export/Floor")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ExportOneChart)->Name("Export/OneChart")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ExportEveryScreen)
    ->Name("Export/EveryScreen")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvania::bench
