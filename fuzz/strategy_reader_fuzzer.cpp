// Any bytes as a strategy file: refused with a message, or read so that its save reads back
// and saves again to the same text, and a world of it runs.
#include <cstdint>
#include <string_view>
#include <variant>

#include "engine/startup.h"
#include "fuzz_checks.h"
#include "strategies/strategy_file.h"
#include "strategies/strategy_library.h"

namespace {

// A 6 x 6 world with nine entrepreneurs.
const zorlan::PopulationStore& SmallWorld() {
  static const zorlan::PopulationStore s = [] {
    zorlan::PopulationStore store = zorlan::StartUp();
    zorlan::Require(zorlan::CreateLatticeWorld(store, {3, 3, 1, 1}, zorlan::kNoObservers),
                    "the small world cannot be created");
    return store;
  }();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zorlan;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ReadStrategyFile(bytes, "fuzz.est");
  if (const auto* problem = std::get_if<FileProblem>(&read)) {
    RequireSafeMessage(*problem);
    return 0;
  }
  const StrategyFile& strategy = std::get<StrategyFile>(read);
  const std::string text = StrategyFileText(strategy.record, strategy.name);
  const auto again = ReadStrategyFile(text, "saved.est");
  Require(std::holds_alternative<StrategyFile>(again), "a saved strategy does not read back");
  const StrategyFile& reread = std::get<StrategyFile>(again);
  Require(StrategyFileText(reread.record, reread.name) == text, "a reread strategy saves to another text");
  PopulationStore s = SmallWorld();
  for (int p = 1; p <= s.playerCount; ++p) RecordToGenome(strategy.record, s.genome[Current][p]);
  RunTwoGenerations(s);
  return 0;
}
