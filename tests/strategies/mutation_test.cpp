/*
 * Checks how a genome is mutated: one variable at a time through MutateVariable and
 * DriftComponent, then whole calls of Mutate on a store with one player. The exact checks work by
 * replay: the generator is copied before the call, the same draws are taken from the copy in the
 * same order, and both the genome and the generator's final state are compared. A draw that is
 * added, dropped or moved therefore shows up even when the new values stay in range. The last
 * tests cover when a MutationLog is called and how the logged count advances.
 */
#include "strategies/mutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/number_text.h"

namespace zorlan {
namespace {

// The starting values matter to the tests below. The low fields 50, 30 and 20 sum to 100, the
// search byte is type 8 with depth 4, and the function colours 100, 150 and 200 can move by 40
// either way without reaching an edge.
Genome SampleGenome() {
  Genome g;
  g.searchByte = 8 + 4;
  g.ego[0] = ResponsePoints{10, 20, 30, 40, 50, 60};
  g.ego[1] = ResponsePoints{15, 25, 35, 45, 55, 65};
  g.senValC = 100 * 128 + 50;
  g.senValA = 100 * 128 + 30;
  g.senValP = 100 * 128 + 20;
  g.uncerCopy = 70 * 128 + 40 + kCopyLookBit;
  g.irregularBits = 2;
  g.neighbourMask = 116777215;  // bits above 23 set as well
  g.functionColour = {100, 150, 200};
  g.bugColour = {7, 8, 9};
  return g;
}

// Counts draws by advancing a private copy of the earlier state until it equals the later one. The
// caller's generator stays untouched; -1 means that the later state was not met within 99 draws.
int DrawsTaken(Random before, const Random& after) {
  for (int n = 0; n < 100; ++n) {
    if (before == after) return n;
    Uniform(before);
  }
  return -1;
}

// The first seed whose first draw picks variable v.
uint32_t SeedForVariable(int v) {
  // The loop has no other exit than a match, so v must be a variable that the draw can give, 0 to
  // 24.
  for (uint32_t seed = 1;; ++seed) {
    Random r;
    Seed(r, seed);
    if (IntFloor(Uniform(r) * 25.0f) == v) return seed;
  }
}

// Fields of a genome by name, to say which ones a variable may change.
std::vector<std::string> ChangedFields(const Genome& a, const Genome& b) {
  std::vector<std::string> changed;
  auto check = [&](bool same, const char* name) {
    if (!same) changed.push_back(name);
  };
  check(a.searchByte == b.searchByte, "searchByte");
  check(a.ego[0] == b.ego[0], "ego0");
  check(a.ego[1] == b.ego[1], "ego1");
  // The three packed values count as one field, because variables 17 to 19 redraw all of them
  // together.
  check(a.senValC == b.senValC && a.senValA == b.senValA && a.senValP == b.senValP, "senVal");
  check(a.uncerCopy == b.uncerCopy, "uncerCopy");
  check(a.irregularBits == b.irregularBits, "irregularBits");
  check(a.neighbourMask == b.neighbourMask, "neighbourMask");
  check(a.functionColour == b.functionColour, "functionColour");
  check(a.bugColour == b.bugColour, "bugColour");
  return changed;
}

// One variable to mutate: setUp adjusts the sample genome first, holds judges the result against
// the genome as it was after setUp.
struct VariableCase {
  int v;
  std::function<void(Genome&)> setUp;
  std::function<bool(const Genome& before, const Genome& after)> holds;
  std::string field;  // the only field allowed to change
  bool pinned = false;  // the set-up leaves a single possible value
};

TEST(MutateVariable, EachVariableStaysInItsRangeAndTouchesOnlyItself) {
  // Only the low fields share the total of 100; the high fields are independent and each may reach
  // 100 by itself.
  auto sensibilitiesSumTo100 = [](const Genome&, const Genome& g) {
    return LowField(g.senValC) + LowField(g.senValA) + LowField(g.senValP) == 100 && HighField(g.senValC) <= 100 &&
           HighField(g.senValA) <= 100 && HighField(g.senValP) <= 100;
  };
  auto noSetUp = [](Genome&) {};
  // The set-ups push a range to its limits. x1 may lie from 1 to x2 - 2 and x2 from x1 + 1 to 98,
  // so x2 = 30 allows x1 up to 28, while x2 = 3 leaves only x1 = 1 and x1 = 97 leaves only x2 =
  // 98. Those last two are the pinned cases.
  const std::vector<VariableCase> cases = {
      {0, noSetUp, [](const Genome&, const Genome& g) { return g.bugColour[0] >= 1 && g.bugColour[0] <= 254; }, "bugColour"},
      {2, noSetUp, [](const Genome& b, const Genome& g) { return g.bugColour[2] >= 1 && g.bugColour[2] <= 254 && g.bugColour[0] == b.bugColour[0] && g.bugColour[1] == b.bugColour[1]; }, "bugColour"},
      {3, [](Genome& g) { g.searchByte = 0 + 5; }, [](const Genome&, const Genome& g) { return (g.searchByte == 8 + 5 || g.searchByte == 16 + 5); }, "searchByte"},
      {3, [](Genome& g) { g.searchByte = 8 + 5; }, [](const Genome&, const Genome& g) { return (g.searchByte == 0 + 5 || g.searchByte == 16 + 5); }, "searchByte"},
      {3, [](Genome& g) { g.searchByte = 16 + 5; }, [](const Genome&, const Genome& g) { return (g.searchByte == 0 + 5 || g.searchByte == 8 + 5); }, "searchByte"},
      // An anchored byte loses the AnchorBit: only the type bits and the depth are kept.
      {3, [](Genome& g) { g.searchByte = 32 + 2; }, [](const Genome&, const Genome& g) { return (g.searchByte == 8 + 2 || g.searchByte == 16 + 2); }, "searchByte"},
      {4, [](Genome& g) { g.searchByte = 32 + 8 + 3; }, [](const Genome&, const Genome& g) { return SearchTypeBits(g.searchByte) == 8 && g.searchByte < 16 && Depth(g.searchByte) >= 1 && Depth(g.searchByte) != 3; }, "searchByte"},
      {5, noSetUp, [](const Genome&, const Genome& g) { return g.ego[0].y0 <= 100; }, "ego0"},
      {6, [](Genome& g) { g.ego[0].x2 = 30; }, [](const Genome&, const Genome& g) { return g.ego[0].x1 >= 1 && g.ego[0].x1 <= 28; }, "ego0"},
      {8, [](Genome& g) { g.ego[0].x1 = 90; }, [](const Genome&, const Genome& g) { return g.ego[0].x2 >= 91 && g.ego[0].x2 <= 98; }, "ego0"},
      {10, noSetUp, [](const Genome&, const Genome& g) { return g.ego[0].y3 <= 100; }, "ego0"},
      {11, noSetUp, [](const Genome& b, const Genome& g) { return g.ego[1].y0 <= 100 && g.ego[1].x1 == b.ego[1].x1; }, "ego1"},
      {12, [](Genome& g) { g.ego[1].x2 = 3; }, [](const Genome&, const Genome& g) { return g.ego[1].x1 == 1; }, "ego1", true},
      {14, [](Genome& g) { g.ego[1].x1 = 97; }, [](const Genome&, const Genome& g) { return g.ego[1].x2 == 98; }, "ego1", true},
      {16, noSetUp, [](const Genome& b, const Genome& g) { return g.ego[1].y3 <= 100 && g.ego[1].y2 == b.ego[1].y2; }, "ego1"},
      {17, noSetUp, sensibilitiesSumTo100, "senVal"},
      {18, noSetUp, sensibilitiesSumTo100, "senVal"},
      {19, noSetUp, sensibilitiesSumTo100, "senVal"},
      {20, noSetUp, [](const Genome& b, const Genome& g) { return LowField(g.uncerCopy) <= 100 && (g.uncerCopy & ~kLowFieldMask) == (b.uncerCopy & ~kLowFieldMask); }, "uncerCopy"},
      {21, noSetUp, [](const Genome& b, const Genome& g) { return HighField(g.uncerCopy) <= 100 && (g.uncerCopy & ~kHighFieldMask) == (b.uncerCopy & ~kHighFieldMask); }, "uncerCopy"},
      {23, noSetUp, [](const Genome&, const Genome& g) { return g.irregularBits <= 3; }, "irregularBits"},
      {24, noSetUp, [](const Genome& b, const Genome& g) { const uint32_t d = static_cast<uint32_t>(g.neighbourMask ^ b.neighbourMask); return std::popcount(d) == 1 && d < (1u << 24); }, "neighbourMask"},
  };
  for (const VariableCase& c : cases) {
    std::vector<Genome> outcomes;
    for (uint32_t seed = 0; seed < 400; ++seed) {
      SCOPED_TRACE("variable " + std::to_string(c.v) + " seed " + std::to_string(seed));
      Genome before = SampleGenome();
      c.setUp(before);
      Genome after = before;
      Random r;
      Seed(r, seed);
      MutateVariable(after, c.v, r);
      ASSERT_TRUE(c.holds(before, after));
      const auto changed = ChangedFields(before, after);
      // No change at all is accepted here, since a redraw may land on the value that was already
      // there.
      ASSERT_LE(changed.size(), 1u);
      if (!changed.empty()) {
        ASSERT_EQ(changed[0], c.field);
      }
      if (std::find(outcomes.begin(), outcomes.end(), after) == outcomes.end()) outcomes.push_back(after);
    }
    // Works in both directions: a pinned case must give a single outcome over the 400 seeds, and
    // any other case must give at least two. Without this, a mutation that changed nothing could
    // pass the range checks.
    EXPECT_EQ(outcomes.size() == 1, c.pinned) << "variable " << c.v << " outcomes " << outcomes.size();
  }
}

TEST(MutateVariable, DepthDrawnEqualToTheCurrentOneIsRedrawnWithASecondNumber) {
  struct Case { int depth; std::set<int> allowed; };
  // From either end of the depth range the second draw may reach all the other depths; from a
  // depth in between, here 4, it only steps to a neighbour.
  for (const Case& c : {Case{7, {1, 2, 3, 4, 5, 6}}, Case{1, {2, 3, 4, 5, 6, 7}}, Case{4, {3, 5}}}) {
    std::set<int> seen;
    // Runs until all allowed depths have turned up; the seed limit turns a depth that cannot be
    // reached into a failure instead of an endless loop.
    for (uint32_t seed = 0; seen.size() < c.allowed.size() && seed < 5000; ++seed) {
      Random r;
      Seed(r, seed);
      Random probe = r;
      // Keeps only the seeds whose first draw repeats the current depth, the case that forces a
      // second draw. The probe is a copy, so r still stands before both draws when MutateVariable
      // gets it.
      if (IntFloor(Uniform(probe) * 7.0f) + 1 != c.depth) continue;
      Genome g = SampleGenome();
      g.searchByte = static_cast<uint8_t>(16 + c.depth);
      MutateVariable(g, 4, r);
      SCOPED_TRACE(c.depth);
      const float u2 = Uniform(probe);
      // For u2 = 0.5 the results are 4 from depth 7, 5 from depth 1 and 3 from depth 4, because
      // the step upwards needs a draw strictly above one half.
      const int expected = c.depth == 7 ? IntFloor(u2 * 6) + 1 : c.depth == 1 ? IntFloor(u2 * 6) + 2 : u2 > 0.5f ? 5 : 3;
      EXPECT_EQ(g.searchByte, 16 + expected);
      EXPECT_TRUE(c.allowed.count(Depth(g.searchByte))) << Depth(g.searchByte);
      EXPECT_EQ(r, probe);  // exactly two draws
      seen.insert(Depth(g.searchByte));
    }
    EXPECT_EQ(seen, c.allowed);
  }
}

TEST(MutateVariable, SearchTypeMovesByItsDraw) {
  struct Case { int type; int (*expected)(float u); };
  // The direction of the comparison differs by type: a low draw takes 0 to 8 and 16 to 0, but 8 to
  // 16. The current type is never the result, and the depth of 6 added below must survive.
  const std::vector<Case> cases = {
      {0, [](float u) { return u < 0.5f ? 8 : 16; }},
      {8, [](float u) { return u > 0.5f ? 0 : 16; }},
      {16, [](float u) { return u < 0.5f ? 0 : 8; }},
  };
  for (const Case& c : cases) {
    for (uint32_t seed = 0; seed < 40; ++seed) {
      Random r;
      Seed(r, seed);
      Random probe = r;
      const float u = Uniform(probe);
      Genome g = SampleGenome();
      g.searchByte = static_cast<uint8_t>(c.type + 6);
      MutateVariable(g, 3, r);
      SCOPED_TRACE(c.type);
      EXPECT_EQ(g.searchByte, c.expected(u) + 6) << u;
    }
  }
}

TEST(MutateVariable, DrawsNothingWhereNothingIsDrawn) {
  // Variable 3 leaves type 24 alone; variable 22 toggles CopyLook. Neither consumes a number.
  struct Case { int v; uint8_t searchByte; int16_t uncerCopy; uint8_t newByte; int16_t newUncerCopy; };
  // The first two cases must come back unchanged, at depth 1 and at depth 7. The other two switch
  // the 16384 bit off and on again and must leave the remaining 300 as it is.
  for (const Case c : {Case{3, 25, 5, 25, 5}, Case{3, 24 + 7, 5, 24 + 7, 5},
                       Case{22, 9, 16384 + 300, 9, 300}, Case{22, 9, 300, 9, 16384 + 300}}) {
    SCOPED_TRACE(c.v);
    Genome g = SampleGenome();
    g.searchByte = c.searchByte;
    g.uncerCopy = c.uncerCopy;
    Genome expected = g;
    expected.searchByte = c.newByte;
    expected.uncerCopy = c.newUncerCopy;
    Random r;
    Seed(r, 99);
    const Random before = r;
    MutateVariable(g, c.v, r);
    EXPECT_EQ(g, expected);
    // An unchanged generator matters as much as the genome: a wasted draw here would shift all
    // later random numbers of a run.
    EXPECT_EQ(r, before);
  }
}

TEST(MutateVariable, SensibilitiesStartFromTheirOwnIndex) {
  // 17: Ci from u1, Ei from u2 out of the rest; 18: Ei, Si; 19: Si, Ci. Then ValIC, ValIA, ValIP.
  for (int v : {17, 18, 19}) {
    Random r;
    Seed(r, 5 + v);
    Random expected = r;
    Genome g = SampleGenome();
    MutateVariable(g, v, r);
    const int first = IntFloor(Uniform(expected) * 101.0f);
    // The second share is drawn from what the first left over: after 60 it lies in 0..40, so the
    // third, taken as the remainder, cannot become negative.
    const int second = IntFloor(Uniform(expected) * static_cast<float>(101 - first));
    std::array<int, 3> sen{};
    // The indices rotate with v. For 18 the first draw goes to index 1, the second to index 2 and
    // the remainder to index 0.
    sen[v - 17] = first;
    sen[(v - 16) % 3] = second;
    sen[(v - 15) % 3] = 100 - first - second;
    SCOPED_TRACE(v);
    // The high fields follow in the fixed order C, A, P whichever variable started, so these three
    // lines must not be reordered: each one advances the replay.
    EXPECT_EQ(g.senValC, IntFloor(Uniform(expected) * 101.0f) * 128 + sen[0]);
    EXPECT_EQ(g.senValA, IntFloor(Uniform(expected) * 101.0f) * 128 + sen[1]);
    EXPECT_EQ(g.senValP, IntFloor(Uniform(expected) * 101.0f) * 128 + sen[2]);
    EXPECT_EQ(r, expected);
  }
}

TEST(DriftComponent, StepTurnsBackAtTheEdgesOfTheRange) {
  struct Case { int component, step, result; };
  // A step that would leave 1..254 is taken the other way instead of being clamped. 230 + 40 is
  // 270, so the result is 190; 214 + 40 is exactly 254 and stands; 40 - 40 is 0, just outside, and
  // becomes 80.
  for (const Case c : {Case{230, 40, 190}, Case{20, -40, 60}, Case{100, 40, 140}, Case{100, -40, 60},
                       Case{214, 40, 254}, Case{41, -40, 1}, Case{40, -40, 80}, Case{255, 40, 215}, Case{0, -40, 40}}) {
    SCOPED_TRACE(c.component);
    EXPECT_EQ(DriftComponent(c.component, c.step), c.result);
  }
}

// A store with one player whose mutation is examined.
PopulationStore OnePlayer(uint32_t seed) {
  PopulationStore s;
  s.playerCount = 1;
  AllocatePopulation(s, 1);
  s.genome[Current][1] = SampleGenome();
  // Seeded last, so that the first number Mutate draws is the first one of this seed, the one
  // SeedForVariable examined.
  Seed(s.random, seed);
  return s;
}

struct ColourCase {
  int v;
  bool fontAlways;
  bool keepBack;
  int draws;          // 1 for v, the variable's own, 2 for the font colour, 3 for the drift
  bool backChanges;
};

TEST(Mutate, ColourStepsFollowTheOptions) {
  // The font option adds two draws for variables 5 and 22 but none for 1 and 2, which redraw a
  // font component themselves. Keeping the back colour drops the three drift draws for variable 1
  // but not for 5 or 22. Variable 22 has no draw of its own, hence 1 + 3 with both options off.
  const std::vector<ColourCase> cases = {
      {1, false, false, 1 + 1 + 3, true}, {1, false, true, 1 + 1, false},  {1, true, true, 1 + 1, false},
      {5, false, true, 1 + 1 + 3, true},  {5, true, false, 1 + 1 + 2 + 3, true}, {22, false, false, 1 + 3, true},
      {22, true, true, 1 + 2 + 3, true},  {2, true, false, 1 + 1 + 3, true},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE("variable " + std::to_string(c.v) + (c.fontAlways ? " font" : "") + (c.keepBack ? " keep" : ""));
    PopulationStore s = OnePlayer(SeedForVariable(c.v));
    s.settings.options.mutateFontColourAlways = c.fontAlways;
    s.settings.options.keepBackColour = c.keepBack;
    const Random before = s.random;
    const Genome original = s.genome[Current][1];
    Mutate(s, 1, kNoObservers);
    const Genome& g = s.genome[Current][1];
    EXPECT_EQ(DrawsTaken(before, s.random), c.draws);
    int shifted = 0;
    for (int k = 0; k < 3; ++k) {
      const int delta = std::abs(g.functionColour[k] - original.functionColour[k]);
      // Exactly 40 can be demanded because the sample colours are far enough from the edges that a
      // reversed step also has size 40.
      EXPECT_TRUE(delta == 0 || delta == 40);
      shifted += delta == 40;
    }
    // The drift moves two of the three components and leaves the third alone.
    EXPECT_EQ(shifted, c.backChanges ? 2 : 0);
    if (c.fontAlways && c.v > 2) {
      int redrawn = 0;
      for (int k = 0; k < 3; ++k) redrawn += g.bugColour[k] != original.bugColour[k];
      // At most one font component is redrawn, and it may receive its old value, so zero
      // differences are fine too.
      EXPECT_LE(redrawn, 1);
    }
  }
}

TEST(Mutate, GradualMutationDrawsVariableThenItsValueThenTheDrift) {
  for (int v : {0, 6, 17, 24}) {
    SCOPED_TRACE(v);
    PopulationStore s = OnePlayer(SeedForVariable(v));
    Random replay = s.random;
    Genome expected = s.genome[Current][1];
    Mutate(s, 1, kNoObservers);
    EXPECT_EQ(IntFloor(Uniform(replay) * 25.0f), v);
    // Running the variable's own mutation on the expected genome also moves the replay past its
    // draws, however many there are, and so lines it up with the drift.
    MutateVariable(expected, v, replay);
    // A draw below one half gives +40, and one from there upwards gives 40 - 80 = -40. Both signs
    // are drawn before the pair of components is chosen.
    const int step1 = 40 - 80 * IntFloor(Uniform(replay) + 0.5f);
    const int step2 = 40 - 80 * IntFloor(Uniform(replay) + 0.5f);
    const int k = IntFloor(Uniform(replay) * 3.0f);
    const std::array<std::array<int, 2>, 3> pairs{{{2, 0}, {0, 1}, {1, 2}}};  // k = 0 (B, R), 1 (R, G), 2 (G, B)
    expected.functionColour[pairs[k][0]] = static_cast<uint8_t>(DriftComponent(expected.functionColour[pairs[k][0]], step1));
    expected.functionColour[pairs[k][1]] = static_cast<uint8_t>(DriftComponent(expected.functionColour[pairs[k][1]], step2));
    EXPECT_EQ(s.genome[Current][1], expected);
    EXPECT_EQ(s.random, replay);
  }
}

TEST(Mutate, CompleteMutationRedrawsEverythingAndSkipsTheColourSteps) {
  PopulationStore s = OnePlayer(31);
  s.settings.options.completeMutation = true;
  s.settings.options.mutateFontColourAlways = true;
  const Random before = s.random;
  Mutate(s, 1, kNoObservers);
  // No variable is drawn first. The 30 are 2 for the search byte, 6 for each of the two egos, 5
  // for the sensibilities, 3 for uncerCopy, 1 each for irregularBits and neighbourMask, and 6 for
  // the colours; the font option adds nothing.
  EXPECT_EQ(DrawsTaken(before, s.random), 30);

  Random r = before;
  // Each call advances r, so the checks below must stay in the order in which the engine draws,
  // for instance y3 down to y0.
  auto draw = [&r](int n) { return IntFloor(Uniform(r) * static_cast<float>(n)); };
  const Genome& g = s.genome[Current][1];
  const int depth = draw(7) + 1;
  EXPECT_EQ(g.searchByte, draw(3) * 8 + depth);
  for (int ego = 0; ego < 2; ++ego) {
    EXPECT_EQ(g.ego[ego].y3, draw(101));
    EXPECT_EQ(g.ego[ego].y2, draw(101));
    EXPECT_EQ(g.ego[ego].y1, draw(101));
    EXPECT_EQ(g.ego[ego].y0, draw(101));
    const int first = draw(99) + 1;
    const float u = Uniform(r);
    // The first point decides its own role: below 50 it is x1, otherwise x2. With 20 as x1, x2
    // falls in 21..98; with 70 as x2, x1 falls in 1..68.
    EXPECT_EQ(first < 50 ? g.ego[ego].x1 : g.ego[ego].x2, first);
    EXPECT_EQ(first < 50 ? g.ego[ego].x2 : g.ego[ego].x1,
              first < 50 ? IntFloor(u * (98 - first) + first + 1) : IntFloor(u * (first - 2) + 1));
  }
  const int senC = draw(101);
  const int senA = draw(101 - senC);
  EXPECT_EQ(g.senValC, draw(101) * 128 + senC);
  EXPECT_EQ(g.senValA, draw(101) * 128 + senA);
  EXPECT_EQ(g.senValP, draw(101) * 128 + 100 - senC - senA);
  const int uncerCi = draw(101);
  const int uncerEi = draw(101);
  // Ci is drawn before Ei although Ei sits in the higher field; a third draw of one half or more
  // sets the 16384 bit.
  EXPECT_EQ(g.uncerCopy, uncerEi * 128 + uncerCi + IntFloor(Uniform(r) + 0.5f) * 16384);
  EXPECT_EQ(g.irregularBits, draw(4));
  // The added 1 keeps the mask from being drawn as zero.
  EXPECT_EQ(g.neighbourMask, draw(16777215) + 1);
  for (uint8_t component : g.bugColour) EXPECT_EQ(component, draw(254) + 1);
  for (uint8_t component : g.functionColour) EXPECT_EQ(component, draw(254) + 1);
}

// Keeps copies of the genome around a mutation. Entry i of before, after and variables belongs to
// the same mutation, provided that both calls are made for it.
class RecordingLog : public MutationLog {
 public:
  void LogBefore(const PopulationStore& s, int p) override {
    before.push_back(s.genome[Current][p]);
    countsSeen.push_back(s.run.loggedMutationCount);
  }
  void LogAfter(const PopulationStore& s, int p, int variable) override {
    after.push_back(s.genome[Current][p]);
    variables.push_back(variable);
  }
  std::vector<Genome> before, after;
  std::vector<int16_t> countsSeen;
  std::vector<int> variables;
};

TEST(Mutate, LogsAtMostFiftyMutationsWhileTheViewIsOn) {
  PopulationStore s = OnePlayer(SeedForVariable(20));
  s.settings.options.viewMutations = true;
  // Starting at 48 leaves room for two more logged mutations, so the third call below meets the
  // limit.
  s.run.loggedMutationCount = 48;
  RecordingLog log;
  const EngineObservers observers{nullptr, &log};

  std::vector<Genome> states{s.genome[Current][1]};
  Random replay = s.random;
  const int firstVariable = IntFloor(Uniform(replay) * 25.0f);
  Mutate(s, 1, observers);
  states.push_back(s.genome[Current][1]);
  s.settings.options.completeMutation = true;
  Mutate(s, 1, observers);
  states.push_back(s.genome[Current][1]);
  Mutate(s, 1, observers);  // the fifty-first: not logged, still mutates

  EXPECT_EQ(s.run.loggedMutationCount, 50);
  // The first count seen is 49, not 48: the counter is raised before LogBefore is called.
  EXPECT_EQ(log.countsSeen, (std::vector<int16_t>{49, 50}));
  // A complete mutation has no variable of its own and is logged with kCompleteMutation in its
  // place.
  EXPECT_EQ(log.variables, (std::vector<int>{firstVariable, kCompleteMutation}));
  EXPECT_EQ(log.before, (std::vector<Genome>{states[0], states[1]}));
  EXPECT_EQ(log.after, (std::vector<Genome>{states[1], states[2]}));
  // Reaching the limit stops the logging only; the genome still changes.
  EXPECT_NE(s.genome[Current][1], states[2]);
}

TEST(Mutate, NothingIsLoggedOrCountedWithTheViewOff) {
  PopulationStore s = OnePlayer(8);
  s.run.loggedMutationCount = 3;
  RecordingLog log;
  Mutate(s, 1, EngineObservers{nullptr, &log});
  EXPECT_EQ(s.run.loggedMutationCount, 3);
  EXPECT_TRUE(log.before.empty());
  EXPECT_TRUE(log.after.empty());
}

TEST(Mutate, CountsLoggedMutationsAlsoWithoutAnAttachedWindow) {
  PopulationStore withWindow = OnePlayer(8);
  withWindow.settings.options.viewMutations = true;
  // Copied after the set-up, random state included, so both stores take the same draws and can be
  // compared as a whole.
  PopulationStore headless = withWindow;
  RecordingLog log;
  Mutate(withWindow, 1, EngineObservers{nullptr, &log});
  Mutate(headless, 1, kNoObservers);
  EXPECT_EQ(headless, withWindow);
  EXPECT_EQ(headless.run.loggedMutationCount, 1);
}

}  // namespace
}  // namespace zorlan
