#pragma once
// The main of every benchmark program: Google Benchmark's own flags, `--help` prints them and exits 0, and
// any other flag or a flag with a bad value is refused with one line and exit code 2. BuiltContentDir()
// is the content the build writes beside the programs (<build>/content), so a benchmark runs from any folder.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace bench {

inline std::filesystem::path BuiltContentDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path("content") : exe.parent_path().parent_path() / "content";
}

// The calling thread's own CPU time in milliseconds: a headless frame also waits for the answers of its
// requests, which a windowed frame does not, so a frame's cost is the main thread's work alone.
inline double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline int Main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);  // handles --help (usage, exit 0) and removes the flags it read
  if (argc > 1) {
    std::fprintf(stderr, "%s: unknown flag or bad value: %s (see --help)\n", argv[0], argv[1]);
    return 2;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

#define IDLECATS_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return bench::Main(argc, argv); }
