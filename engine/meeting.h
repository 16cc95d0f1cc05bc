#pragma once
#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

constexpr uint8_t kPlayer1OutToday = 1;
constexpr uint8_t kPlayer2OutToday = 2;

// One move between entrepreneur e and client c with their pair records re and rc; returns
// the out-today flags.
uint8_t PlayMeeting(PopulationStore& s, int e, int c, int re, int rc, const EngineObservers& observers = {});

}  // namespace zorlan
