#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/population_store.h"
#include "engine/torus.h"

namespace zorlan {

struct NeighbourhoodType {
  const char* caption;
  uint8_t code;
  uint8_t neighbourCount;
};
extern const std::array<NeighbourhoodType, 15> kNeighbourhoodTypes;

constexpr uint8_t kSameNeighboursBit = 32;  // "Search always same neighbours when copying"
constexpr uint8_t kRandomNeighboursBit = 16;

std::vector<int> PlayedSlots(uint8_t code);
std::vector<int> RandomSlots(uint8_t code);
// Code and count of type t; bit 5 added when sameNeighbours.
NeighbourhoodType TypeCode(int type, bool sameNeighbours);
// The type whose code (bit 5 removed) is `code`, or -1.
int TypeOfCode(uint8_t code);
// Whether a player's neighbour lists can name the same player twice: with random slots in the
// code in force, or on a world of fewer than 5 rows or columns (the 24 cells around a player
// are distinct otherwise).
bool ListsMayRepeat(const PopulationStore& s);
void DrawRandomNeighbours(PopulationStore& s, uint8_t code);
// Neighbourhood type t chosen for the next start: the selected code, NeighbourCount and the reserve.
void SelectType(PopulationStore& s, int type);
// The repeat reserve for the next start: pulled back to NeighbourCount, at least 1.
void SetReserve(PopulationStore& s, int value);
// The three statistics texts of the neighbourhoods dialog.
std::array<std::string, 3> NeighbourhoodStatistics(const PopulationStore& s);

}  // namespace zorlan
