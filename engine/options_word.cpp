#include "engine/options_word.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/number_text.h"

namespace zorlan {

namespace {

constexpr int32_t kRuleBits = 64 | 128 | 256;
constexpr int32_t kSumBits = 16384 | 32768 | 65536;

// Every option flag with the bit value it has in the word.
struct FlagBit {
  bool SimulationOptions::*flag;
  int32_t value;
};
constexpr FlagBit kFlagBits[] = {
    {&SimulationOptions::viewMutations, 1},
    {&SimulationOptions::mutationsOn, 2},
    {&SimulationOptions::completeMutation, 4},
    {&SimulationOptions::mutateFontColourAlways, 8},
    {&SimulationOptions::successiveMoves, 32},
    {&SimulationOptions::keepBackColour, 4096},
    {&SimulationOptions::copyLook, 8192},
};
// Bit values of the three items of each menu group.
constexpr int32_t kRuleValues[3] = {64, 128, 256};
constexpr int32_t kIndexValues[3] = {512, 1024, 2048};
constexpr int32_t kSumValues[3] = {16384, 32768, 65536};

uint8_t ChoiceFromBits(int32_t bits, int32_t first) {
  if (bits == first) return 1;
  if (bits == first * 2) return 2;
  return 3;
}

// Integer part of a word as a bit set; only bits 0..16 carry anything.
int32_t WholeBits(float whole) {
  if (!(whole >= 0 && whole < 16777216.0f)) return 0;
  return static_cast<int32_t>(whole) & 131071;
}

}  // namespace

void DecodeOptionsWord(PopulationStore& s) {
  Settings& st = s.settings;
  float word = st.optionsWord;
  if (word == std::floor(word)) word = word + 0.4f;
  const float whole = std::floor(word);
  // A fraction outside the iterations bar's range (.1 .. .8) is held to that range.
  const int iterations = std::clamp(RoundHalfEven((word - whole) * 10.0f), kIterationLimits.min, kIterationLimits.max);
  st.iterations = st.iterationsBar = static_cast<uint8_t>(iterations);
  st.optionsWord = whole;

  const int32_t bits = WholeBits(whole);
  SimulationOptions& o = st.options;
  for (const FlagBit& f : kFlagBits) o.*f.flag = (bits & f.value) != 0;
  for (int i = 0; i < 3; ++i) {
    o.ruleChecks[i] = (bits & kRuleValues[i]) != 0;
    o.indexChecks[i] = (bits & kIndexValues[i]) != 0;
    o.sumChecks[i] = (bits & kSumValues[i]) != 0;
  }
  o.indexChecks[2] = false;  // "Si Sen" always starts unchecked
  st.transitionRule = ChoiceFromBits(bits & kRuleBits, 64);
  st.payoffSumMode = ChoiceFromBits(bits & kSumBits, 16384);
}

void EncodeOptionsWord(PopulationStore& s) {
  Settings& st = s.settings;
  const SimulationOptions& o = st.options;
  int32_t bits = 0;
  for (const FlagBit& f : kFlagBits)
    if (o.*f.flag) bits += f.value;
  for (int i = 0; i < 3; ++i) {
    if (o.ruleChecks[i]) bits += kRuleValues[i];
    if (o.indexChecks[i]) bits += kIndexValues[i];
    if (o.sumChecks[i]) bits += kSumValues[i];
  }
  st.optionsWord = static_cast<float>(bits) + static_cast<float>(st.iterationsBar) / 10.0f;
}

}  // namespace zorlan
