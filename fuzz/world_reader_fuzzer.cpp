// Any bytes as a world file: refused with a message and nothing changed, or loaded so that
// its save reloads whole and saves again to the same text, and runs.
#include <cstdint>
#include <string_view>

#include "engine/options_word.h"
#include "files/world_file.h"
#include "fuzz_checks.h"

namespace {

// The text "Save as" writes: the options word encoded from the menus first.
std::string Saved(zorlan::PopulationStore& s) {
  zorlan::EncodeOptionsWord(s);
  return zorlan::WorldText(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zorlan;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  PopulationStore s = StartUp();
  const LoadOutcome first = LoadWorldText(s, bytes, "fuzz.dpt", kNoObservers);
  if (first.problem) RequireSafeMessage(*first.problem);
  if (!first.loaded) {
    Require(first.problem.has_value(), "a refused file gives no message");
    Require(s == StartUp(), "a refused file changed the store");
    return 0;
  }
  const std::string text = Saved(s);
  const LoadOutcome second = LoadWorldText(s, text, "saved.dpt", kNoObservers);
  Require(second.loaded && !second.problem, "a saved world does not load whole");
  Require(Saved(s) == text, "a reloaded world saves to another text");
  RunTwoGenerations(s);
  return 0;
}
