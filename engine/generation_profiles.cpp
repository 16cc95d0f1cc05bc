#include "engine/generation_profiles.h"

#include <array>
#include <cstring>

#include "engine/meeting.h"
#include "engine/worker_pool.h"

namespace zorlan {
namespace {

constexpr int kBlockPlayers = 1 << 15;

// The fields of a genome ProfileOf reads, packed without padding so that they compare as bytes.
struct DecisionFields {
  uint8_t searchByte, irregularBits;
  std::array<ResponsePoints, 2> ego;
  int16_t senValC, senValA, senValP, uncerCopy;
};
static_assert(sizeof(DecisionFields) == 22, "no padding between the fields");

DecisionFields FieldsOf(const Genome& g) {
  return {g.searchByte, g.irregularBits, g.ego, g.senValC, g.senValA, g.senValP, g.uncerCopy};
}

bool Same(const DecisionFields& a, const DecisionFields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

uint32_t Hash(const DecisionFields& f) {
  unsigned char bytes[sizeof f];
  std::memcpy(bytes, &f, sizeof f);
  uint32_t h = 2166136261u;
  for (unsigned char b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

// Players [begin, end) of one block: a player with the fields of the one before, or of one in
// the block's small cache of fields met, takes that profile; any other gets a new one.
void WorkOutBlock(const Genome* genomes, const uint8_t* roles, int begin, int end, uint32_t* of,
                  std::vector<DecisionProfile>& profiles) {
  struct Cached {
    DecisionFields fields;
    uint32_t index;
  };
  std::array<Cached, 64> cache;
  std::array<bool, 64> filled{};
  profiles.clear();
  bool previous = false;
  DecisionFields last{};
  uint32_t lastIndex = 0;
  for (int p = begin; p < end; ++p) {
    if (!(roles[p] & kInMeetingsRole)) continue;
    const DecisionFields fields = FieldsOf(genomes[p]);
    if (!previous || !Same(fields, last)) {
      const uint32_t slot = Hash(fields) & 63;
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
}

}  // namespace zorlan
