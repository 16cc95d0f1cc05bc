#pragma once
// The mutation log of a generation as plain data: what the mutations window shows of each
// logged mutation, written by the mutation step as it happens, with or without a window.
#include <vector>

#include "engine/observers.h"
#include "engine/population_store.h"

namespace zorlan {

struct LoggedMutation {
  int player = 0;
  Genome before;   // the player's Current genome just before the mutation
  Genome after;    // and just after it
  int variable = kCompleteMutation;  // the mutated variable 0..24, or kCompleteMutation
  bool operator==(const LoggedMutation&) const = default;
};

// Keeps what is logged; whoever follows the generation clears it when the generation does
// (View > "Mutations" on).
class MutationCapture : public MutationLog {
 public:
  const std::vector<LoggedMutation>& Log() const { return log_; }
  void Clear() { log_.clear(); }

  void LogBefore(const PopulationStore& s, int p) override { log_.push_back({p, s.genome[Current][p], {}, kCompleteMutation}); }
  void LogAfter(const PopulationStore& s, int p, int variable) override {
    if (log_.empty() || log_.back().player != p) return;
    log_.back().after = s.genome[Current][p];
    log_.back().variable = variable;
  }

 private:
  std::vector<LoggedMutation> log_;
};

}  // namespace zorlan
