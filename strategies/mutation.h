#pragma once
#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

constexpr int kMaxLoggedMutations = 50;

void Mutate(PopulationStore& s, int p, const EngineObservers& observers = {});

}  // namespace zorlan
