// The cost of a key that changes nothing: a character typed onto a full
// 255-character answer (refused with a beep), alone and through the headless
// host with its key script reader; and the reader's own pace on a script.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/prompted_input.h"
#include "host/common/key_script.h"
#include "host/headless/headless_host.h"
#include "host/headless/key_source.h"

namespace {

// Types the answer full, then gives a refused key for every benchmark
// iteration, then Return.
class FullAnswerHost : public Host {
 public:
  explicit FullAnswerHost(benchmark::State& state) : state_(state) {}
  Key ReadKey(const Screen&, KeyWait) override {
    if (typed_ < kMaxAnswerLength) {
      ++typed_;
      return Key::Character('9');
    }
    return state_.KeepRunning() ? Key::Character('9') : Key::Named(KeyKind::Return);
  }
  void Beep() override {}
  void Show(const Screen&) override {}
  void Pause(const Screen&, std::chrono::milliseconds) override {}
  void DiscardTypeahead() override {}
  int Ended(const Screen&, int status) override { return status; }

 private:
  benchmark::State& state_;
  std::size_t typed_ = 0;
};

void BM_RefusedKeyOnFullAnswer(benchmark::State& state) {
  FullAnswerHost host(state);
  Console console(host);
  console.SelectMode(Mode320);
  console.SetCursor(20, 12);
  benchmark::DoNotOptimize(InputText(console, "Your choice:"));
}
BENCHMARK(BM_RefusedKeyOnFullAnswer);

// The same keys as script bytes, read one by one as a pipe would give them,
// the answer full after its first 255.
class EndlessNines : public KeySource {
 public:
  explicit EndlessNines(benchmark::State& state) : state_(state) {}
  Next NextKey() override {
    if (typed_ < kMaxAnswerLength) {
      ++typed_;
    } else if (!ended_ && !state_.KeepRunning()) {
      reader_.FeedEnd();
      ended_ = true;
    }
    if (!ended_) reader_.Feed("9");
    KeyScriptReader::Step step = reader_.Next();
    if (const Key* key = std::get_if<Key>(&step)) return *key;
    return End{};
  }

 private:
  benchmark::State& state_;
  KeyScriptReader reader_;
  std::size_t typed_ = 0;
  bool ended_ = false;
};

void BM_RefusedKeyThroughTheHeadlessHost(benchmark::State& state) {
  std::ostringstream reports;
  HeadlessOptions options;
  options.trace = true;
  HeadlessHost host(std::make_unique<EndlessNines>(state), options, reports);
  Console console(host);
  console.SelectMode(Mode320);
  console.SetCursor(20, 12);
  try {
    InputText(console, "Your choice:");
  } catch (const ProgramEnd&) {
    // the script ran out, as it does at the end of a headless run
  }
}
BENCHMARK(BM_RefusedKeyThroughTheHeadlessHost);

void BM_KeyScriptReader(benchmark::State& state) {
  std::string script;
  while (script.size() < 1 << 16) script += "3\n1\n12.5<BS>\n4<Left><Del>é\n<Return><lt>\r\n";
  for (auto _ : state) {
    KeyScriptReader reader;
    reader.Feed(script);
    reader.FeedEnd();
    std::size_t keys = 0;
    while (std::holds_alternative<Key>(reader.Next())) ++keys;
    benchmark::DoNotOptimize(keys);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * script.size()));
}
BENCHMARK(BM_KeyScriptReader);

}  // namespace

BENCHMARK_MAIN();
