#pragma once
#include "engine/population_store.h"

namespace zorlan {

void InitBuiltInLibrary(StrategyLibrary& library);
void RecordToGenome(const StrategyRecord& record, Genome& genome);
void RecordToGenome(PopulationStore& s, int entry, int player, int slot);
StrategyRecord GenomeToRecord(const Genome& genome);  // name left empty
void GenomeToRecord(PopulationStore& s, int player, int slot, int entry);
void CopyEntry(StrategyLibrary& library, int from, int to);  // every field but the name
// Number of list items: entry 0 plus the named entries up to the first empty name.
int ListItemCount(const StrategyLibrary& library);
// "Add to list": entry n = working strategy named `name`, n = ListItemCount; false with 20 items.
bool AddToList(StrategyLibrary& library, const std::string& name);
inline int Portion(uint16_t word) { return word & kPortionMask; }
inline bool IsActive(uint16_t word) { return (word & kActiveBit) != 0; }

}  // namespace zorlan
