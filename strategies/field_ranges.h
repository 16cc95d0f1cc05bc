#pragma once
// The values a strategy's editable fields and a library entry's share may take, in the model's
// units, for every form that edits them.
#include "engine/numeric_settings.h"
#include "strategies/genome.h"

namespace zorlan {

// A sensibility, valuation or uncertainty of a strategy record: a percentage.
inline constexpr NumberRange kRecordPercentRange{0, 100};
// A colour channel of a strategy as it is set; a world file may still hold a 0.
inline constexpr NumberRange kColourRange{1, 255};
// A strategy's search type, bits 3-5 of its search byte in steps of kSearchTypeStep (the top
// one the anchor), and its depth, bits 0-2 (a depth of 0 is an empty cell's).
inline constexpr NumberRange kSearchTypeRange{0, kAnchorBit};
inline constexpr int kSearchTypeStep = 8;
inline constexpr NumberRange kDepthRange{1, 7};
// A library entry's share of the world, in percent.
inline constexpr NumberRange kShareRange{0, 100};

}  // namespace zorlan
