#pragma once
// A generation of players updating one at a time in random order: one Monte Carlo step of N
// elementary steps. Each draws a player at random, plays afresh the pay-offs the rule reads
// (the player's and its candidates', against their neighbours as they are now) and applies
// the rule to that player alone; a copy takes the model's genome as it is now.
//
// What the generation keeps in its memory is every player's fresh play as the generation
// found the world (before any update): the meeting table of the first iteration, each player's
// moves, history and scores, no pair records. The statistics, the cooperation samples and the
// census read it as they read a generation in lock-step; Previous holds every genome as the
// generation found it, ModelChoice each player's last decision of the generation (its own
// index when it was never drawn).
#include "engine/fresh_payoff.h"
#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

void RunSequentialGeneration(PopulationStore& s, const EngineObservers& observers);
// One elementary step on `fresh`, the fresh plays of s: draws the player (then the rule's draws
// and, when it keeps a genome, the mutation's), updates it and records its decision
// (RunControl::decisions started for the generation). `drawn`, when given, holds the player's
// and the rule's draws, in their order, drawn before. Returns the player drawn.
int UpdateOnePlayer(PopulationStore& s, FreshPayoffs& fresh, const EngineObservers& observers,
                    const float* drawn = nullptr);

}  // namespace zorlan
