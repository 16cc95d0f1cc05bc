#pragma once
// The lines a player record of a world file and a strategy file share, read with the checks
// that keep a loaded genome runnable, and written back.
#include <optional>
#include <string>
#include <string_view>

#include "engine/world_limits.h"
#include "files/field_reader.h"
#include "files/field_writer.h"
#include "strategies/genome.h"

namespace zorlan {

// An integer field held to its limits.
std::optional<int32_t> ReadBounded(FieldReader& r, const FieldName& field, Width width, Limits limits);
// A whole number of either 32-bit kind held to min..max.
std::optional<int64_t> ReadBoundedWide(FieldReader& r, const FieldName& field, int64_t min, int64_t max);
// A float as the file writes it, after a blank: " 1.5", " -2".
std::string ShownInFile(float v);
// A float field held to min..max; `range` names the range in the refusal.
std::optional<float> ReadBoundedFloat(FieldReader& r, const FieldName& field, float min, float max,
                                      const char* range);

struct SearchAndPoints {
  uint8_t searchByte = 0;
  std::array<ResponsePoints, 2> ego{};
};
// SearchByte and the points of both Egos (five lines). Refused: a SearchByte that plays
// (below 24) or can come to play by mutation (32) with Depth 0, and points outside
// 0 < x1 < x2 < 100 with every y in 0..100, on which the response function would divide by
// zero. A record never initialised (all zero) passes when `blankAllowed`.
std::optional<SearchAndPoints> ReadSearchAndPoints(FieldReader& r, std::string_view owner, bool blankAllowed);
void WriteSearchAndPoints(TextLines& out, uint8_t searchByte, const std::array<ResponsePoints, 2>& ego);

// SearchByte, points, SenValC, SenValA, SenValP and UncerCopy (seven lines).
bool ReadGenomeHead(FieldReader& r, std::string_view owner, Genome& g);
void WriteGenomeHead(TextLines& out, const Genome& g);
// FunctionColour and BugColour (two lines of bytes).
bool ReadColours(FieldReader& r, std::string_view owner, Genome& g);
void WriteColours(TextLines& out, const Genome& g);

}  // namespace zorlan
