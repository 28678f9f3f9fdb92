#pragma once
// Paired measurement beside libbz2 for a machine that other work shares:
// each repetition times the project's run and libbz2's run on the same
// bytes back to back (their order alternating), in the thread's CPU time,
// and the ratio of the two is taken per pair. The process keeps to the one
// core it started on.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "framework/util/cpu_path.h"

namespace bench {

inline double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

inline double TimeOnce(const std::function<bool()>& run, bool* ok) {
  const double start = ThreadSeconds();
  *ok = run() && *ok;
  return ThreadSeconds() - start;
}

// Pairs per benchmark: KAME_BENCH_PAIRS, else fallback.
inline int Pairs(int fallback) {
  const char* text = std::getenv("KAME_BENCH_PAIRS");
  const int pairs = text != nullptr ? std::atoi(text) : 0;
  return pairs > 0 ? pairs : fallback;
}

// Times ours and theirs once per iteration of state, bytes of output each
// run; reports our time as the iteration's, both speeds in MB/s and the best
// and median of the per-pair ratios (ours faster above 1).
inline void RunPaired(benchmark::State& state, double bytes, const std::function<bool()>& ours,
                      const std::function<bool()>& theirs) {
  std::vector<double> our_times;
  std::vector<double> their_times;
  std::vector<double> ratios;
  bool ok = true;
  bool ours_first = true;
  for (auto _ : state) {
    double mine = 0;
    double other = 0;
    if (ours_first) {
      mine = TimeOnce(ours, &ok);
      other = TimeOnce(theirs, &ok);
    } else {
      other = TimeOnce(theirs, &ok);
      mine = TimeOnce(ours, &ok);
    }
    ours_first = !ours_first;
    if (!ok) {
      state.SkipWithError("a run failed");
      return;
    }
    state.SetIterationTime(mine);
    our_times.push_back(mine);
    their_times.push_back(other);
    ratios.push_back(other / mine);
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t h = v.size() / 2;
    return v.size() % 2 != 0 ? v[h] : (v[h - 1] + v[h]) / 2;
  };
  state.counters["MB/s"] = bytes / median(our_times) / 1e6;
  state.counters["bz2_MB/s"] = bytes / median(their_times) / 1e6;
  state.counters["ratio_med"] = median(ratios);
  state.counters["ratio_best"] = *std::max_element(ratios.begin(), ratios.end());
}

// Keeps the process on the core it runs on (unless it was already given
// one) and prints the decoder form in use.
inline void Prepare() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1) {
    const int cpu = sched_getcpu();
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
  }
  std::printf("decoder path: %s\n", NyxCpuPathName(NyxChosenCpuPath()));
}

}  // namespace bench
