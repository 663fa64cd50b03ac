// The whole program on random keys, through the headless host with tracing:
// every page, prompt, refusal, limit and printout the keys reach, with a
// screen report at every wait. Ends like a script that runs out.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string_view>

#include "console/printer.h"
#include "fuzz/fuzz_keys.h"
#include "host/headless/headless_host.h"

namespace {

class DiscardingPrinter : public Printer {
 public:
  void Send(std::string_view bytes) override { sent_ += bytes.size(); }
  void EndJob() override {}

 private:
  std::size_t sent_ = 0;
};

// The input's bytes pressed one by one, as the program asks for them.
class FuzzKeys : public KeySource {
 public:
  FuzzKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  Next NextKey() override {
    if (next_ == size_) return End{};
    return KeyForFuzzByte(data_[next_++]);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ostringstream reports;
  DiscardingPrinter printer;
  HeadlessOptions options;
  options.trace = true;
  options.printer = &printer;
  const int status = RunHeadless(std::make_unique<FuzzKeys>(data, size), options, reports);
  if (status != 0 && status != 1 && status != 130) std::abort();
  if (reports.str().empty()) std::abort();  // at least the final report
  return 0;
}
