/*
 * Writes the decision input x of a genome as text, ending in its numeric value. The packed
 * sensibilities and valuations become two-decimal fractions, and the distances are computed from
 * those same fractions, so the printed terms and result agree. The cases mirror DecisionInput,
 * where index bits 1, 2 and 4 bring in a, b and s.
 */
#include "strategies/decision_formula.h"

#include <cmath>

#include "engine/number_text.h"

namespace zorlan {

namespace {

std::string Text(float x) { return ShortestText(x); }
std::string Text2(float x) { return RoundedText(x, 2); }

// "|v - (1 - val)| * ", one weighted term of the decision input.
std::string Term(float v, float valuation) {
  std::string term = "|";
  term += Text(v);
  term += " - (1 - ";
  term += Text(valuation);
  term += ")| * ";
  return term;
}

// The valuation sets the target at its complement: with valuation 0.6 and v = 0.9 the distance is
// |0.9 - 0.4| = 0.5.
float Distance(float v, float valuation) { return std::fabs(v - (1.0f - valuation)); }

float Percent(int field) { return RoundDecimals(static_cast<float>(field) / 100.0f, 2); }
// The mask leaves the field still multiplied by 128, so 12800 removes that factor and the
// percentage together: 60 is stored as 7680, giving 0.6.
float Valuation(int16_t word) { return RoundDecimals(static_cast<float>(word & kHighFieldMask) / 12800.0f, 2); }

}  // namespace

std::optional<std::string> DecisionFormula(const Genome& g, int indexSelection, float a, float b, float s) {
  const float senC = Percent(LowField(g.senValC)), valC = Valuation(g.senValC);
  const float senA = Percent(LowField(g.senValA)), valA = Valuation(g.senValA);
  const float senP = Percent(LowField(g.senValP)), valP = Valuation(g.senValP);
  const float dC = Distance(a, valC), dE = Distance(b, valA), dS = Distance(s, valP);
  const std::string arrow = " -> x = ";
  switch (indexSelection) {
    case 0:
      return "Cte. -> x = 1";
    case 1:
      return Term(a, valC) + "1 " + arrow + Text2(dC);
    case 2:
      return Term(b, valA) + "1 " + arrow + Text2(dE);
    case 4:
      return Term(s, valP) + "1 " + arrow + Text2(dS);
    case 3:
      // With two indices the second weight is the complement of the first, so senA is not read
      // here.
      return Term(a, valC) + Text(senC) + " + " + Term(b, valA) + Text2(1.0f - senC) + arrow +
             Text2(senC * dC + (1.0f - senC) * dE);
    case 5:
      return Term(a, valC) + Text(senC) + " + " + Term(s, valP) + Text2(1.0f - senC) + arrow +
             Text2(senC * dC + (1.0f - senC) * dS);
    case 6:
      return Term(b, valA) + Text(senA) + " + " + Term(s, valP) + Text2(1.0f - senA) + arrow +
             Text2(senA * dE + (1.0f - senA) * dS);
    case 7:
      return Term(a, valC) + Text(senC) + " + " + Term(b, valA) + Text(senA) + " + " + Term(s, valP) + Text(senP) +
             arrow + Text2(senC * dC + senA * dE + senP * dS);
    default:
      return std::nullopt;
  }
}

}  // namespace zorlan
