#include "engine/generation_profiles.h"

#include <array>
#include <cstring>

#include "engine/meeting.h"
#include "engine/worker_pool.h"

namespace zorlan {
namespace {

constexpr int kBlockPlayers = 1 << 15;

// The fields of a genome ProfileOf reads, packed without padding and closed by two zero bytes,
// so that they compare and hash as three words.
struct DecisionFields {
  uint8_t searchByte, irregularBits;
  std::array<ResponsePoints, 2> ego;
  int16_t senValC, senValA, senValP, uncerCopy;
  std::array<uint8_t, 2> zero;
};
static_assert(sizeof(DecisionFields) == 24, "no padding between the fields");
using FieldWords = std::array<uint64_t, 3>;

FieldWords FieldsOf(const Genome& g) {
  const DecisionFields f{g.searchByte, g.irregularBits, g.ego, g.senValC, g.senValA, g.senValP, g.uncerCopy, {0, 0}};
  FieldWords words;
  std::memcpy(words.data(), &f, sizeof f);
  return words;
}

bool Same(const FieldWords& a, const FieldWords& b) { return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2])) == 0; }

constexpr int kCacheBits = 6;  // a block's cache of fields met holds 64

// The fields' slot in the cache: each word multiplied in after the ones before, by odd
// constants, and the slot taken from the top bits, which every bit of the fields reaches.
uint32_t CacheSlot(const FieldWords& w) {
  const uint64_t h = ((w[0] * 0x9E3779B97F4A7C15u + w[1]) * 0xC2B2AE3D27D4EB4Fu + w[2]) * 0x165667B19E3779F9u;
  return static_cast<uint32_t>(h >> (64 - kCacheBits));
}

// Players [begin, end) of one block: a player with the fields of the one before, or of one in
// the block's small cache of fields met, takes that profile; any other gets a new one.
void WorkOutBlock(const Genome* genomes, const uint8_t* roles, int begin, int end, uint32_t* of,
                  std::vector<DecisionProfile>& profiles) {
  struct Cached {
    FieldWords fields;
    uint32_t index;
  };
  std::array<Cached, 1 << kCacheBits> cache;
  std::array<bool, 1 << kCacheBits> filled{};
  profiles.clear();
  bool previous = false;
  FieldWords last{};
  uint32_t lastIndex = 0;
  for (int p = begin; p < end; ++p) {
    if (!(roles[p] & kInMeetingsRole)) continue;
    const FieldWords fields = FieldsOf(genomes[p]);
    if (!previous || !Same(fields, last)) {
      const uint32_t slot = CacheSlot(fields);
      if (!filled[slot] || !Same(cache[slot].fields, fields)) {
        cache[slot] = {fields, static_cast<uint32_t>(profiles.size())};
        filled[slot] = true;
        profiles.push_back(ProfileOf(genomes[p]));
      }
      last = fields;
      lastIndex = cache[slot].index;
      previous = true;
    }
    of[p] = lastIndex;
  }
}

constexpr size_t kMostKinds = 15;

// Each profile's kind of fixed decision: the values of its two flat response functions.
void SortOutFixed(GenerationProfiles& out) {
  out.fixedOf.assign(out.profiles.size(), 0);
  out.kinds.clear();
  std::vector<std::array<float, 2>> values;
  for (size_t i = 0; i < out.profiles.size(); ++i) {
    const DecisionProfile& a = out.profiles[i];
    if (!IsFlat(a.ego[0]) || !IsFlat(a.ego[1])) continue;
    const std::array<float, 2> v = {ResponseValue(a.ego[0], 0.0f), ResponseValue(a.ego[1], 0.0f)};
    size_t k = 0;
    while (k < values.size() && !(values[k][0] == v[0] && values[k][1] == v[1])) ++k;
    if (k == values.size()) {
      if (k == kMostKinds) continue;  // the rest decide in full
      values.push_back(v);
      out.kinds.push_back(static_cast<uint32_t>(i));
    }
    out.fixedOf[i] = static_cast<uint8_t>(k + 1);
  }
}

}  // namespace

void WorkOutProfiles(const std::vector<Genome>& genomes, const std::vector<uint8_t>& roles, GenerationProfiles& out) {
  const int players = static_cast<int>(genomes.size()) - 1;
  const int blocks = players / kBlockPlayers + 1;
  out.of.resize(genomes.size());
  if (static_cast<int>(out.blocks.size()) < blocks) out.blocks.resize(blocks);
  // Block b holds players b x kBlockPlayers + 1 .. (b + 1) x kBlockPlayers.
  const auto first = [players](int b) { return std::min(b * kBlockPlayers, players) + 1; };
  uint32_t* const of = out.of.data();
  ForEachRange(blocks, 1, [&](int begin, int end) {
    for (int b = begin; b < end; ++b)
      WorkOutBlock(genomes.data(), roles.data(), first(b), first(b + 1), of, out.blocks[b]);
  });
  out.profiles.clear();
  std::vector<uint32_t> base(blocks);
  for (int b = 0; b < blocks; ++b) {
    base[b] = static_cast<uint32_t>(out.profiles.size());
    out.profiles.insert(out.profiles.end(), out.blocks[b].begin(), out.blocks[b].end());
  }
  ForEachRange(blocks, 1, [&](int begin, int end) {
    for (int b = begin; b < end; ++b)
      if (base[b] != 0)
        for (int p = first(b); p < first(b + 1); ++p) of[p] += base[b];
  });
  SortOutFixed(out);
}

}  // namespace zorlan
