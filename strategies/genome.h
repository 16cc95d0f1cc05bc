#pragma once
// The packed per-player strategy and the library record it unpacks to.
#include <array>
#include <cstdint>
#include <string>

namespace zorlan {

enum GenomeSlot : int { Previous = 0, Current = 1 };

// The six points of one response function, whole percentages 0..100.
struct ResponsePoints {
  uint8_t y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, y3 = 0;
  bool operator==(const ResponsePoints&) const = default;
};

// Packed genome of one player in one slot.
struct Genome {
  uint8_t searchByte = 0;             // bits 0-2 Depth, bits 3-5 SearchType (32 = AnchorBit); 25 = EmptyCell
  std::array<ResponsePoints, 2> ego{};  // [0] cooperation (Ego 0), [1] coordination (Ego 1)
  int16_t senValC = 0;                // bits 0-6 SenIC, bits 7-13 ValIC
  int16_t senValA = 0;                // bits 0-6 SenIA, bits 7-13 ValIA
  int16_t senValP = 0;                // bits 0-6 SenIP, bits 7-13 ValIP
  int16_t uncerCopy = 0;              // bits 0-6 UncerCi, bits 7-13 UncerEi, bit 14 CopyLook
  uint8_t irregularBits = 0;          // bit 0 Irregular0, bit 1 Irregular1
  int32_t neighbourMask = 0;          // bit k: looks at neighbour slot k when copying (k = 0..23)
  std::array<uint8_t, 3> functionColour{};  // "RGB user": cell background
  std::array<uint8_t, 3> bugColour{};       // "RGB bug": cell text, seen by other players
  bool operator==(const Genome&) const = default;
};

constexpr uint8_t kEmptyCellByte = 25;
constexpr uint8_t kAnchorBit = 32;
constexpr int16_t kCopyLookBit = 16384;
constexpr int16_t kLowFieldMask = 127;     // bits 0-6 of a packed word
constexpr int16_t kHighFieldMask = 16256;  // bits 7-13 of a packed word

inline int Depth(uint8_t searchByte) { return searchByte & 7; }
inline int SearchTypeBits(uint8_t searchByte) { return searchByte & 24; }
inline int LowField(int16_t word) { return word & kLowFieldMask; }
inline int HighField(int16_t word) { return (word & kHighFieldMask) / 128; }

// One library entry, unpacked.
struct StrategyRecord {
  std::string name;                  // empty = entry not in use
  uint8_t searchByte = 0;            // SearchType + Depth
  std::array<ResponsePoints, 2> ego{};
  float senIC = 0, senIA = 0, senIP = 0;   // 0..100, adding up to 100
  float valIC = 0, valIA = 0, valIP = 0;   // 0..100
  float uncerCi = 0, uncerEi = 0;          // 0..100
  int16_t copyLook = 0;              // 0 or 16384
  uint8_t irregular0 = 0, irregular1 = 0;  // 0 or 1
  int32_t neighbourMask = 0;
  std::array<int16_t, 6> colour{};   // FunctionColour R, G, B, then BugColour R, G, B
  bool operator==(const StrategyRecord&) const = default;
};

constexpr int kLibrarySize = 20;
constexpr uint16_t kPortionMask = 1023;  // bits 0-9 of a PortionWord: Portion in tenths of a percent
constexpr uint16_t kActiveBit = 1024;    // bit 10 of a PortionWord

struct StrategyLibrary {
  std::array<StrategyRecord, kLibrarySize> entries{};  // entry 0 = WorkingStrategy "Del mapa"
  std::array<uint16_t, kLibrarySize> portionWord{};     // bits 0-9 Portion, bit 10 Active
  bool operator==(const StrategyLibrary&) const = default;
};

}  // namespace zorlan
