// Whole runs of the command-line tool, from the start of the process to its end, beside the
// start and end of a process that does nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

// Runs the program with its output thrown away and waits for its end; its exit code.
int Run(std::vector<const char*> argv) {
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed =
      posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunProcess(benchmark::State& state, std::vector<const char*> argv) {
  if (Run(argv) != 0) {
    state.SkipWithError("the program did not end with exit code 0");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(Run(argv));
}

void BM_EmptyProcess(benchmark::State& state) {
  RunProcess(state, {"/bin/true"});
}
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMillisecond);

// A command that prints nothing on paper: the holidays of a year from the shipped calendar.
void BM_ToolCalendarHolidays(benchmark::State& state) {
  RunProcess(state, {ZEP_TOOL, "calendar", "holidays", "2027"});
}
BENCHMARK(BM_ToolCalendarHolidays)->Unit(benchmark::kMillisecond);

}  // namespace
