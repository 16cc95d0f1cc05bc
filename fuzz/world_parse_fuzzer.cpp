// Any bytes as a world file, read only: refused with a message and the store left as it was,
// or taken. Without the round trip of world_reader_fuzzer (save, reload, two generations) it
// runs faster, so a campaign reaches further into the reader's grammar and checks.
#include <cstdint>
#include <string_view>

#include "files/world_file.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zorlan;
  PopulationStore s = StartUp();
  const LoadOutcome outcome = LoadWorldText(s, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.dpt", kNoObservers);
  if (outcome.problem) RequireSafeMessage(*outcome.problem);
  if (!outcome.loaded) {
    Require(outcome.problem.has_value(), "a refused file gives no message");
    Require(s == StartUp(), "a refused file changed the store");
  }
  return 0;
}
