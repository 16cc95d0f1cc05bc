#pragma once
// The simulation's options, each named once: the check items of the simulation window's menus,
// the two radio groups (the transition rule and the pay-off sum) and the three index check
// boxes, with the caption the window shows, the runner's name, where a world keeps the option
// and the value a new world starts with. The menus, the runner's switches and its help, the
// options word, the world file's sections and the document iterate these tables; adding an
// option is one row here and its effect where the engine reads it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/numeric_settings.h"

namespace zorlan {

// The "Transition rules" menu, in its order: how a player picks the strategy it copies.
enum class TransitionRule : uint8_t { kMaxiMax, kReplicatorDynamics, kBestStrategy, kFermi, kDeathBirth };
// The "Total Pay offs" menu, in its order: how a player's pay-offs add up to its comparison score.
enum class PayoffSumMode : uint8_t { kTotal, kPerMovePlayed, kPerNeighbour };

// The check marks of the simulation window's menus and its three index check boxes.
struct SimulationOptions {
  bool viewMutations = false;
  bool mutationsOn = false;
  bool completeMutation = false;
  bool mutateFontColourAlways = false;
  bool successiveMoves = false;  // frozen into Settings::successiveMoves at a start
  bool keepBackColour = false;
  bool copyLook = false;
  bool playOnly0or1 = false;
  bool allPairs = false;  // roles ignored for meeting and copying
  bool selfPlay = false;
  bool sequentialUpdating = false;  // players update one at a time in random order
  std::array<bool, 5> ruleChecks{};   // one per TransitionRule; a file may check several
  std::array<bool, 3> sumChecks{};    // one per PayoffSumMode
  std::array<bool, 3> indexChecks{};  // one per kIndexChecks row
  bool operator==(const SimulationOptions&) const = default;
};

// Where a world keeps an option.
enum class OptionHome : uint8_t {
  kOptionsWord,        // a bit of Settings::optionsWord, in the world file's header
  kModeSection,        // the world file's "[Modo]" section
  kSeedSection,        // the world file's "[Semilla]" section; off whenever the simulation opens
  kNeighbourhoodCode,  // the "same neighbours" bit of the selected neighbourhood code
  kUpdatingSection,    // the world file's "[Secuencial]" section, written only when it is on
  kNowhere,            // an item the menu shows greyed, with no effect
};

enum class OptionMenu : uint8_t { kOptions, kView };

struct OptionRow {
  bool SimulationOptions::*member;  // none for kNeighbourhoodCode and kNowhere
  const char* caption;              // as its menu shows it
  const char* runnerName;           // the runner's switch; none for kNowhere
  const char* runnerNote;           // what the runner's help says after the caption
  OptionMenu menu;
  OptionHome home;
  int32_t wordBit;  // its value in the options word (kOptionsWord)
  bool startUp;     // in a new world
  const char* onValue = "on";    // the runner's values for on and off
  const char* offValue = "off";
};

// In the order of the runner's help: the Options menu's order, with View's item before the
// options of who plays whom (the menu's last group, after a separator).
inline constexpr OptionRow kOptionRows[] = {
    {&SimulationOptions::mutationsOn, "Mutations On", "--mutations", "", OptionMenu::kOptions,
     OptionHome::kOptionsWord, 2, true},
    {&SimulationOptions::completeMutation, "Complete mutation (no gradual)", "--complete-mutation", "",
     OptionMenu::kOptions, OptionHome::kOptionsWord, 4, false},
    {&SimulationOptions::mutateFontColourAlways, "Mutate font color always", "--font-colour-always", "",
     OptionMenu::kOptions, OptionHome::kOptionsWord, 8, false},
    {nullptr, "Don't divide pay offs", nullptr, "", OptionMenu::kOptions, OptionHome::kNowhere, 0, false},
    {&SimulationOptions::successiveMoves, "Sucesive moves", "--successive", "", OptionMenu::kOptions,
     OptionHome::kOptionsWord, 32, false},
    {&SimulationOptions::keepBackColour, "DON'T change back color WHEN only the font color mutates",
     "--keep-back-colour", "", OptionMenu::kOptions, OptionHome::kOptionsWord, 4096, true},
    {&SimulationOptions::copyLook, "Copy how the bug looks like", "--copy-look", "", OptionMenu::kOptions,
     OptionHome::kOptionsWord, 8192, true},
    {nullptr, "Search always same neighbours when copying", "--same-neighbours",
     " (adds or removes 32 on the selected code)", OptionMenu::kOptions, OptionHome::kNeighbourhoodCode, 0, false},
    {&SimulationOptions::playOnly0or1, "Play only 0 or 1", "--play-0-or-1", "", OptionMenu::kOptions,
     OptionHome::kSeedSection, 0, false},
    {&SimulationOptions::viewMutations, "Mutations", "--view-mutations", "", OptionMenu::kView,
     OptionHome::kOptionsWord, 1, false},
    {&SimulationOptions::allPairs, "Every neighbour pair plays", "--all-pairs",
     " (roles ignored for meeting and copying)", OptionMenu::kOptions, OptionHome::kModeSection, 0, false},
    {&SimulationOptions::selfPlay, "Players also play themselves", "--self-play", " (once an iteration)",
     OptionMenu::kOptions, OptionHome::kModeSection, 0, false},
    {&SimulationOptions::sequentialUpdating, "Players update one at a time in random order", "--updating",
     " (sequential: a generation is N updates of a player drawn at random)",
     OptionMenu::kOptions, OptionHome::kUpdatingSection, 0, false, "sequential", "synchronous"},
};
inline constexpr size_t kOptionCount = std::size(kOptionRows);

// The row of the option kept in `member`.
constexpr const OptionRow& RowOf(bool SimulationOptions::*member) {
  size_t i = 0;
  while (kOptionRows[i].member != member) ++i;
  return kOptionRows[i];
}

// An item of a radio group, or an index check box.
struct ChoiceRow {
  const char* caption;     // as the window shows it
  const char* runnerName;  // the runner's value; none for the index checks
  int32_t wordBit;         // its value in the options word; 0: kept in a trailing section instead
};

// One row per TransitionRule, in its order. Fermi and death–birth came after the options word
// was laid out: the world file's "[Fermi]" and "[Muerte-Nacimiento]" sections keep them, and an
// options word without a rule bit reads as Best Strategy in programs before them.
inline constexpr ChoiceRow kTransitionRules[] = {
    {"Maxi Max", "maximax", 64},
    {"Replicator Dynamics", "replicator", 128},
    {"Best Strategy", "best", 256},
    {"Fermi", "fermi", 0},
    {"Death–birth", "death-birth", 0},
};
// One row per PayoffSumMode, in its order.
inline constexpr ChoiceRow kPayoffSumModes[] = {
    {"Total", "total", 16384},
    {"Total / moves actually played", "moves", 32768},
    {"Total / number of neighbours", "neighbours", 65536},
};
// The index check boxes: bit i of the runner's --indices is row i. "Si Sen" is in the start-up
// word but every decoding of the word clears it.
inline constexpr ChoiceRow kIndexChecks[] = {
    {"Ci Sen", nullptr, 512},
    {"Ei Sen", nullptr, 1024},
    {"Si Sen", nullptr, 2048},
};
static_assert(std::size(kTransitionRules) == std::tuple_size_v<decltype(SimulationOptions::ruleChecks)>);
static_assert(std::size(kPayoffSumModes) == std::tuple_size_v<decltype(SimulationOptions::sumChecks)>);
static_assert(std::size(kIndexChecks) == std::tuple_size_v<decltype(SimulationOptions::indexChecks)>);

inline constexpr TransitionRule kStartUpRule = TransitionRule::kReplicatorDynamics;
inline constexpr PayoffSumMode kStartUpSumMode = PayoffSumMode::kPerMovePlayed;

constexpr const ChoiceRow& RowOf(TransitionRule rule) { return kTransitionRules[static_cast<int>(rule)]; }
constexpr const ChoiceRow& RowOf(PayoffSumMode mode) { return kPayoffSumModes[static_cast<int>(mode)]; }

// The options word of a new world: the start-up values of the table above, the iterations as
// its tenths.
constexpr float StartUpOptionsWord() {
  int32_t bits = RowOf(kStartUpRule).wordBit + RowOf(kStartUpSumMode).wordBit;
  for (const OptionRow& row : kOptionRows)
    if (row.home == OptionHome::kOptionsWord && row.startUp) bits += row.wordBit;
  for (const ChoiceRow& row : kIndexChecks) bits += row.wordBit;
  return static_cast<float>(bits) + kIterationsSetting.startUp / 10.0f;
}

}  // namespace zorlan
