#include "engine/options_word.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/number_text.h"

namespace zorlan {

namespace {

// The item of a radio group in force: a checked item that the word has no bit for (its check
// comes from a trailing section), else the item whose bit alone is set; the last item with a
// bit for any other bits.
template <class Choice, size_t N>
Choice ChoiceFromBits(int32_t bits, const ChoiceRow (&rows)[N], const std::array<bool, N>& checks) {
  for (size_t i = 0; i < N; ++i)
    if (rows[i].wordBit == 0 && checks[i]) return static_cast<Choice>(i);
  int32_t groupBits = 0;
  size_t last = 0;
  for (size_t i = 0; i < N; ++i) {
    groupBits |= rows[i].wordBit;
    if (rows[i].wordBit != 0) last = i;
  }
  for (size_t i = 0; i < last; ++i)
    if ((bits & groupBits) == rows[i].wordBit) return static_cast<Choice>(i);
  return static_cast<Choice>(last);
}

// The checks the word holds; an item without a bit keeps its own.
template <size_t N>
void DecodeChecks(int32_t bits, const ChoiceRow (&rows)[N], std::array<bool, N>& checks) {
  for (size_t i = 0; i < N; ++i)
    if (rows[i].wordBit != 0) checks[i] = (bits & rows[i].wordBit) != 0;
}

template <size_t N>
int32_t EncodeChecks(const ChoiceRow (&rows)[N], const std::array<bool, N>& checks) {
  int32_t bits = 0;
  for (size_t i = 0; i < N; ++i)
    if (checks[i]) bits += rows[i].wordBit;
  return bits;
}

// Integer part of a word as a bit set; only bits 0..16 carry anything.
int32_t WholeBits(float whole) {
  if (!(whole >= 0 && whole < 16777216.0f)) return 0;
  return static_cast<int32_t>(whole) & 131071;
}

// The word as its decoding reads it: a word without a fraction stands for 4 iterations.
float ReadWord(float word) { return word == std::floor(word) ? word + 0.4f : word; }

}  // namespace

TransitionRule RuleInForce(const Settings& st) {
  return ChoiceFromBits<TransitionRule>(WholeBits(std::floor(ReadWord(st.optionsWord))), kTransitionRules,
                                        st.options.ruleChecks);
}

void DecodeOptionsWord(PopulationStore& s) {
  Settings& st = s.settings;
  const float word = ReadWord(st.optionsWord);
  const float whole = std::floor(word);
  // A fraction outside the iterations' range (.1 .. .8) is held to that range.
  const int iterations = std::clamp(RoundHalfEven((word - whole) * 10.0f), kIterationLimits.min, kIterationLimits.max);
  st.iterations = st.nextIterations = static_cast<uint8_t>(iterations);
  st.optionsWord = whole;

  const int32_t bits = WholeBits(whole);
  SimulationOptions& o = st.options;
  for (const OptionRow& row : kOptionRows)
    if (row.home == OptionHome::kOptionsWord) o.*row.member = (bits & row.wordBit) != 0;
  DecodeChecks(bits, kTransitionRules, o.ruleChecks);
  DecodeChecks(bits, kPayoffSumModes, o.sumChecks);
  DecodeChecks(bits, kIndexChecks, o.indexChecks);
  o.indexChecks[2] = false;  // "Si Sen" always starts unchecked
  st.transitionRule = RuleInForce(st);
  st.payoffSumMode = ChoiceFromBits<PayoffSumMode>(bits, kPayoffSumModes, o.sumChecks);
}

void EncodeOptionsWord(PopulationStore& s) {
  Settings& st = s.settings;
  const SimulationOptions& o = st.options;
  int32_t bits = 0;
  for (const OptionRow& row : kOptionRows)
    if (row.home == OptionHome::kOptionsWord && o.*row.member) bits += row.wordBit;
  bits += EncodeChecks(kTransitionRules, o.ruleChecks) + EncodeChecks(kPayoffSumModes, o.sumChecks) +
          EncodeChecks(kIndexChecks, o.indexChecks);
  st.optionsWord = static_cast<float>(bits) + static_cast<float>(st.nextIterations) / 10.0f;
}

}  // namespace zorlan
