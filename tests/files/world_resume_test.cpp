// A world saved mid-run and loaded again goes on as the run would have: what the world file
// kept before, plus its run position, is all the next generation reads.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../engine/test_world.h"
#include "engine/options_word.h"
#include "files/world_file.h"
#include "world_test_support.h"

namespace zorlan {
namespace {

constexpr int kHalf = 4;

std::string Saved(PopulationStore& s) {
  EncodeOptionsWord(s);
  return WorldText(s);
}

// Each setting the rest of the file loses, set before the run; `lose` undoes it after a load,
// as a load without the run position would.
struct Carried {
  const char* name;
  std::function<void(PopulationStore&)> set, lose;
};

TEST(WorldResume, TheRunPositionCarriesWhatTheRestOfTheFileLoses) {
  const Carried cases[] = {
      {"the check period and the cooperation samples", [](PopulationStore& s) { s.parameters.coopCheckPeriod = 2; },
       [](PopulationStore& s) {
         s.parameters.coopCheckPeriod = 10;
         s.cooperation = {};
       }},
      {"\"Si Sen\"", [](PopulationStore& s) { s.settings.options.indexChecks[2] = true; },
       [](PopulationStore& s) { s.settings.options.indexChecks[2] = false; }},
      {"\"Play only 0 or 1\"", [](PopulationStore& s) { s.settings.options.playOnly0or1 = true; },
       [](PopulationStore& s) { s.settings.options.playOnly0or1 = false; }},
      {"RecordMode", [](PopulationStore& s) { s.settings.recordMode = 1; },
       [](PopulationStore& s) { s.settings.recordMode = 0; }},
  };
  for (const Carried& c : cases) {
    PopulationStore straight = CreatedWorld(606);
    straight.parameters.mutationFrequency = 0.1f;
    c.set(straight);
    RunGenerations(straight, kHalf, kNoObservers);
    PopulationStore half = straight;
    RunGenerations(straight, kHalf, kNoObservers);
    const std::string midway = Saved(half);

    // Another program, seeded otherwise: seed, generation and the rest come from the file.
    PopulationStore resumed = StartUpStore(1), lossy = StartUpStore(1);
    for (PopulationStore* s : {&resumed, &lossy}) ASSERT_TRUE(LoadWorldText(*s, midway, "half.dpt", kNoObservers).loaded);
    // The Previous genomes come back as the load's defaults; the next generation does not read them.
    EXPECT_NE(resumed.genome[Previous], half.genome[Previous]) << c.name;
    c.lose(lossy);
    RunGenerations(resumed, kHalf, kNoObservers);
    RunGenerations(lossy, kHalf, kNoObservers);
    EXPECT_EQ(Saved(resumed), Saved(straight)) << c.name;
    const auto played = [](const PopulationStore& s) { return std::pair(s.genome, s.cooperation.samples); };
    EXPECT_NE(played(lossy), played(straight)) << "without " << c.name << " the run goes another way";
  }
}

}  // namespace
}  // namespace zorlan
