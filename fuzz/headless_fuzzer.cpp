// The whole program on random keys, through the headless host with tracing:
// every page, prompt, refusal, limit and printout the keys reach, with a
// screen report at every wait. Ends like a script that runs out.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

#include "console/printer.h"
#include "fuzz/fuzz_keys.h"
#include "host/headless_host.h"

namespace {

class DiscardingPrinter : public Printer {
 public:
  void Send(std::string_view bytes) override { sent_ += bytes.size(); }
  void EndJob() override {}

 private:
  std::size_t sent_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<Key> keys;
  keys.reserve(size);
  for (std::size_t i = 0; i < size; ++i) keys.push_back(KeyForFuzzByte(data[i]));
  std::ostringstream reports;
  DiscardingPrinter printer;
  HeadlessOptions options;
  options.trace = true;
  options.printer = &printer;
  const int status = RunHeadless(std::move(keys), options, reports);
  if (status != 0 && status != 1 && status != 130) std::abort();
  if (reports.str().empty()) std::abort();  // at least the final report
  return 0;
}
