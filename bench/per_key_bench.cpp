// What one key costs in a headless run, the key script read as text: a key
// that changes one cell of a long answer (typing over its first character,
// or at its end), and the keys of a round through the pages (an answer
// edited at the main menu, the information page, the main menu again), with
// and without the trace's reports. Each iteration is a whole run of the
// program on its script; the rate is keys a second (refused_key_bench has the
// key that changes nothing).
#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "host/headless/headless_host.h"
#include "host/headless/key_source.h"

namespace {

constexpr std::size_t kKeys = 20'000;

// Reports are built and written as usual, then dropped.
class NullBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// The main menu's answer, 200 characters long, then `edit` over and over.
std::string LongAnswerScript(const std::string& edit, std::size_t keysPerEdit) {
  std::string script = "\n" + std::string(200, '1');
  for (std::size_t pressed = 201; pressed + keysPerEdit <= kKeys; pressed += keysPerEdit) script += edit;
  return script;
}

std::string PagesScript() {
  std::string script = "\n";
  for (std::size_t pressed = 1; pressed + 8 <= kKeys; pressed += 8) script += "12<BS><Left><Del>1\n\n";
  return script;
}

void Run(benchmark::State& state, const std::string& script, bool trace) {
  NullBuffer buffer;
  std::ostream reports(&buffer);
  HeadlessOptions options;
  options.trace = trace;
  for (auto _ : state) {
    benchmark::DoNotOptimize(RunHeadless(std::make_unique<KeysFromText>(script), options, reports));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kKeys));
}

// Home, then 2 over the first character and back: each 2 and 1 changes one
// cell, the movements none.
void BM_OneCellOverTheStartOfALongAnswer(benchmark::State& state) {
  Run(state, LongAnswerScript("<Home>2<Left>1", 4), false);
}
BENCHMARK(BM_OneCellOverTheStartOfALongAnswer)->Unit(benchmark::kMillisecond);

// A character added at the end and taken away again.
void BM_OneCellAtTheEndOfALongAnswer(benchmark::State& state) {
  Run(state, LongAnswerScript("3<BS>", 2), false);
}
BENCHMARK(BM_OneCellAtTheEndOfALongAnswer)->Unit(benchmark::kMillisecond);

void BM_PagesRound(benchmark::State& state) { Run(state, PagesScript(), false); }
BENCHMARK(BM_PagesRound)->Unit(benchmark::kMillisecond);

void BM_PagesRoundWithTheTrace(benchmark::State& state) { Run(state, PagesScript(), true); }
BENCHMARK(BM_PagesRoundWithTheTrace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
