// SPDX-License-Identifier: BSD-3-Clause
// fragment_search: the fragment-host search alone (FragmentHosts, which the
// merge calls: plain up to 128 lines, indexed above) against the plain one, on
// page layouts made here: a typical page, lines on distinct baselines (each
// character of a page on its own baseline), and fragments side by side on
// one baseline (the search's remaining worst case: a whole row of fragments
// that fit nowhere). Google Benchmark; run it from the build folder:
//   build/bench/fragment_search [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/layout/text/fragment_hosts.h"

namespace {

using leaf::FragmentGeometry;

// A page of text lines 13 points apart, with a few fragments to merge.
std::vector<FragmentGeometry> TypicalPage(int64_t lines) {
  std::vector<FragmentGeometry> page;
  for (int64_t i = 0; i < lines; ++i) {
    const double y = 720 - 13.0 * static_cast<double>(i % 55);
    page.push_back({y, 72, 540, 10.5});
    if (i % 7 == 3) page.push_back({y, 200, 260, 10.5});
  }
  return page;
}

// One character per line, the characters of a page in a grid 3.6 points
// apart vertically: no line fits another.
std::vector<FragmentGeometry> DistinctBaselines(int64_t count) {
  std::vector<FragmentGeometry> page;
  for (int64_t k = 0; k < count; ++k) {
    const int64_t column = k / 223;
    const int64_t row = (k * 101) % 223;
    const double x = 20 + 6.3 * static_cast<double>(column);
    page.push_back({10 + 3.6 * static_cast<double>(row) + 0.001 * static_cast<double>(column), x,
                    x + 6, 10});
  }
  return page;
}

// Fragments side by side on one baseline, none inside another.
std::vector<FragmentGeometry> OneBaseline(int64_t count) {
  std::vector<FragmentGeometry> page;
  for (int64_t k = 0; k < count; ++k) {
    const double x = 12.0 * static_cast<double>(k);
    page.push_back({500, x, x + 6, 10});
  }
  return page;
}

template <std::vector<FragmentGeometry> (*Make)(int64_t), bool Indexed>
void Search(benchmark::State& state) {
  const std::vector<FragmentGeometry> page = Make(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Indexed ? leaf::FragmentHosts(page) : leaf::FragmentHostsPlain(page));
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(Search<TypicalPage, true>)->Name("typical/FragmentHosts")->Arg(60)->Arg(600);
BENCHMARK(Search<TypicalPage, false>)->Name("typical/FragmentHostsPlain")->Arg(60)->Arg(600);
BENCHMARK(Search<DistinctBaselines, true>)->Name("distinct-baselines/FragmentHosts")->Arg(2000)->Arg(20000);
BENCHMARK(Search<DistinctBaselines, false>)->Name("distinct-baselines/FragmentHostsPlain")->Arg(2000)->Arg(20000);
BENCHMARK(Search<OneBaseline, true>)->Name("one-baseline/FragmentHosts")->Arg(2000)->Arg(20000);
BENCHMARK(Search<OneBaseline, false>)->Name("one-baseline/FragmentHostsPlain")->Arg(2000)->Arg(20000);

}  // namespace

BENCHMARK_MAIN();
