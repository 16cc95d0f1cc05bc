/*
 * Reads and writes the parts of a genome: the search byte with its response points, the packed
 * percentage words and the colours. Readers take their fields in file order from one FieldReader
 * and stop at the first failure, whose reason stays in that reader. The width of a number is
 * checked while it is read; narrower rules are checked afterwards and reported through Refuse with
 * the line of the value at fault. Each Write function puts its fields out in the order the
 * matching reader takes them, so the two must change together.
 */
#include "files/genome_fields.h"

#include "engine/number_text.h"

namespace zorlan {

namespace {

// The names of the points as their messages give them, by Ego and point (y0, x1, y1, x2, y2, y3).
constexpr const char* kPointNames[2][6] = {{"Ego 0 y0", "Ego 0 x1", "Ego 0 y1", "Ego 0 x2", "Ego 0 y2", "Ego 0 y3"},
                                           {"Ego 1 y0", "Ego 1 x1", "Ego 1 y1", "Ego 1 x2", "Ego 1 y2", "Ego 1 y3"}};

FieldName Of(std::string_view field, std::string_view owner) { return {field, " of ", owner}; }

// A packed word of two 7-bit percentages (bits 0-6 and 7-13) and, for UncerCopy, the
// CopyLook bit 14.
std::optional<int16_t> ReadPackedWord(FieldReader& r, const FieldName& field, int16_t flagBits) {
  const auto v = r.Integer(field, Width::I16);
  if (!v) return std::nullopt;
  // For example 6450 = 50 * 128 + 50 unpacks to 50 and 50.
  const int low = *v & kLowFieldMask, high = (*v & kHighFieldMask) / 128;
  // Seven bits reach 127, so each percentage needs its own upper check. Bits outside both fields
  // are refused unless flagBits names them, which keeps the CopyLook bit out of words that have
  // none.
  if (*v < 0 || (*v & ~(kLowFieldMask | kHighFieldMask | flagBits)) != 0 || low > 100 || high > 100)
    return r.Refuse(r.FieldLine(), field.Text() + " is " + std::to_string(*v) + " but must hold two percentages 0..100" +
                                       (flagBits ? " and the CopyLook bit" : ""));
  return static_cast<int16_t>(*v);
}

bool ReadBytes(FieldReader& r, const FieldName& field, std::array<uint8_t, 3>& out) {
  // Components are stored as they are read, so a failure can leave `out` partly changed.
  for (uint8_t& component : out) {
    const auto v = r.Integer(field, Width::U8);
    if (!v) return false;
    component = static_cast<uint8_t>(*v);
  }
  return true;
}

// Points of one Ego, as read, checked for the cubic; lines[k] is the line of point k.
bool CheckPoints(FieldReader& r, const ResponsePoints& e, int ego, std::string_view owner,
                 const std::array<int, 6>& lines) {
  // By now the reader has moved past all the points, so the line recorded for point k is reported,
  // not the reader's current one.
  auto refuse = [&](int k, int value, const std::string& rule) {
    r.Refuse(lines[k], Of(kPointNames[ego][k], owner).Text() + " is " + std::to_string(value) + " but " + rule);
    return false;
  };
  if (e.y0 > 100) return refuse(0, e.y0, "must lie in 0..100");
  // Stopping x1 at 98 leaves room for an x2 above it and below 100: with x1 = 98 only x2 = 99
  // passes.
  if (e.x1 < 1 || e.x1 > 98) return refuse(1, e.x1, "must lie in 1..98");
  if (e.y1 > 100) return refuse(2, e.y1, "must lie in 0..100");
  if (e.x2 <= e.x1 || e.x2 > 99) return refuse(3, e.x2, "must lie above x1 (" + std::to_string(e.x1) + ") and below 100");
  if (e.y2 > 100) return refuse(4, e.y2, "must lie in 0..100");
  if (e.y3 > 100) return refuse(5, e.y3, "must lie in 0..100");
  return true;
}

template <class Number>
std::optional<Number> HeldTo(FieldReader& r, const FieldName& field, std::optional<Number> v, int64_t min,
                             int64_t max) {
  // An empty v is a read that has already failed; it passes through with its error untouched. Both
  // bounds are inclusive.
  if (v && (*v < min || *v > max))
    return r.Refuse(r.FieldLine(), field.Text() + " is " + std::to_string(*v) + " but must lie in " + std::to_string(min) +
                                       ".." + std::to_string(max));
  return v;
}

}  // namespace

std::optional<int32_t> ReadBounded(FieldReader& r, const FieldName& field, Width width, Limits limits) {
  return HeldTo(r, field, r.Integer(field, width), limits.min, limits.max);
}

std::optional<int64_t> ReadBoundedWide(FieldReader& r, const FieldName& field, int64_t min, int64_t max) {
  return HeldTo(r, field, r.Wide(field), min, max);
}

std::string ShownInFile(float v) {
  const std::string text = StrNumber(static_cast<double>(v));
  // Negative numbers get a blank in front because ReadBoundedFloat joins this text directly to the
  // word "is".
  return text[0] == '-' ? " " + text : text;
}

std::optional<float> ReadBoundedFloat(FieldReader& r, const FieldName& field, float min, float max,
                                      const char* range) {
  const auto v = r.Float(field);
  // The negated form would also refuse a NaN, for which both comparisons are false. `range` is
  // only the wording of the message, so it must agree with min and max.
  if (v && !(*v >= min && *v <= max))
    return r.Refuse(r.FieldLine(), field.Text() + " is" + ShownInFile(*v) + " but must lie in " + range);
  return v;
}

std::optional<SearchAndPoints> ReadSearchAndPoints(FieldReader& r, std::string_view owner, bool blankAllowed) {
  SearchAndPoints out;
  const auto searchByte = r.Integer(Of("SearchByte", owner), Width::U8);
  if (!searchByte) return std::nullopt;
  out.searchByte = static_cast<uint8_t>(*searchByte);
  // Saved now because the depth check runs only after twelve more fields have moved the reader on.
  const int searchLine = r.FieldLine();
  std::array<std::array<int, 6>, 2> pointLines{};  // line of each point, for the checks
  for (int ego = 0; ego < 2; ++ego) {
    ResponsePoints& e = out.ego[ego];
    // The pointers follow the file's order, as kPointNames does, so k means the same point in the
    // names, the values and the recorded lines.
    uint8_t* const points[] = {&e.y0, &e.x1, &e.y1, &e.x2, &e.y2, &e.y3};
    for (int k = 0; k < 6; ++k) {
      const auto v = r.Integer(Of(kPointNames[ego][k], owner), Width::U8);
      if (!v) return std::nullopt;
      *points[k] = static_cast<uint8_t>(*v);
      pointLines[ego][k] = r.FieldLine();
    }
  }
  // This must come before the checks, which a blank record would not pass: its x1, for one, has to
  // be at least 1. Callers that pass false get no such exception.
  if (blankAllowed && out.searchByte == 0 && out.ego == std::array<ResponsePoints, 2>{}) return out;
  const uint8_t sb = out.searchByte;
  // Depth 0 alone is not refused: a byte of 24 or more with Depth 0 passes unless it is exactly
  // kAnchorBit.
  if (Depth(sb) == 0 && (sb < 24 || sb == kAnchorBit))
    return r.Refuse(searchLine, Of("SearchByte", owner).Text() + " is " + std::to_string(sb) +
                                    (sb < 24 ? ", which plays with Depth 0"
                                             : ", an anchor that can mutate into a player with Depth 0"));
  for (int ego = 0; ego < 2; ++ego)
    if (!CheckPoints(r, out.ego[ego], ego, owner, pointLines[ego])) return std::nullopt;
  return out;
}

void WriteSearchAndPoints(TextLines& out, uint8_t searchByte, const std::array<ResponsePoints, 2>& ego) {
  out.Line(PlainNumber(searchByte));
  // Six points go out as two lines of three. The split is free for the reader, which skips line
  // ends before a number.
  for (const ResponsePoints& e : ego) {
    out.Line(PlainNumber(e.y0), PlainNumber(e.x1), PlainNumber(e.y1));
    out.Line(PlainNumber(e.x2), PlainNumber(e.y2), PlainNumber(e.y3));
  }
}

bool ReadGenomeHead(FieldReader& r, std::string_view owner, Genome& g) {
  // Blank records are refused here. `g` is untouched until the search byte and points have passed,
  // but a later failure leaves it partly filled.
  const auto head = ReadSearchAndPoints(r, owner, false);
  if (!head) return false;
  g.searchByte = head->searchByte;
  g.ego = head->ego;
  // No flag bits are allowed in these three words, so each must be two percentages and nothing
  // else.
  for (auto [word, name] : {std::pair{&g.senValC, "SenValC"}, {&g.senValA, "SenValA"}, {&g.senValP, "SenValP"}}) {
    const auto v = ReadPackedWord(r, Of(name, owner), 0);
    if (!v) return false;
    *word = *v;
  }
  const auto uncerCopy = ReadPackedWord(r, Of("UncerCopy", owner), kCopyLookBit);
  if (!uncerCopy) return false;
  // The word is stored still packed, with the CopyLook bit in place.
  g.uncerCopy = *uncerCopy;
  return true;
}

void WriteGenomeHead(TextLines& out, const Genome& g) {
  WriteSearchAndPoints(out, g.searchByte, g.ego);
  out.Line(PlainNumber(g.senValC), PlainNumber(g.senValA), PlainNumber(g.senValP));
  out.Line(PlainNumber(g.uncerCopy));
}

bool ReadColours(FieldReader& r, std::string_view owner, Genome& g) {
  // BugColour is not read once FunctionColour has failed.
  return ReadBytes(r, Of("FunctionColour", owner), g.functionColour) &&
         ReadBytes(r, Of("BugColour", owner), g.bugColour);
}

void WriteColours(TextLines& out, const Genome& g) {
  out.Line(PlainNumber(g.functionColour[0]), PlainNumber(g.functionColour[1]), PlainNumber(g.functionColour[2]));
  out.Line(PlainNumber(g.bugColour[0]), PlainNumber(g.bugColour[1]), PlainNumber(g.bugColour[2]));
}

}  // namespace zorlan
