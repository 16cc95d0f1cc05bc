#pragma once
// A run as the user walks it: the generations played since the world was opened, kept in a
// RunHistory, and the run's record for the CSV tables, which the timeline follows as the
// store's observer. The store can show a past generation, rebuilt and played again so that
// whoever follows it is told what it was told then; the present waits aside until the store
// shows it again. Whatever the user holds (the SelectedPlayer, the SelectedStrategy, the
// working strategy, the lattice for the next world) goes along from one generation shown to
// the next. Going on from a past generation drops the generations after it, from the history
// and from the record, the record of a run that "New" ended being taken back when the
// generation was played in it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/observers.h"
#include "engine/population_store.h"
#include "engine/run_history.h"
#include "files/run_record.h"

namespace zorlan {

// What going on from the generation shown costs: the generations played after it.
struct GoingOn {
  int32_t generation = 0;  // the GenerationCounter of the generation shown
  int dropped = 0;         // the generations kept after it
};

class RunTimeline : public SimulationObserver {
 public:
  // `store` is the one the run plays on; the history holds `historyBytes` at most (0: none).
  RunTimeline(PopulationStore& store, size_t historyBytes, CensusTaking census);

  const RunHistory& History() const { return history_; }
  // The run as played, also while a past generation is shown.
  const RunRecord& Record() const { return recorder_.Record(); }
  bool RecordFull() const { return recorder_.Full(); }

  // The generation the store shows: a past one, or the last one kept (the present, edits made
  // since included); -1 when none is kept.
  int Shown() const;
  bool ShowsPast() const { return present_.has_value(); }
  // A past generation is being played again to show it, not played anew.
  bool Replaying() const { return replaying_; }
  // Generations are being recorded: the history keeps some, and none is played again.
  bool Recording() const { return !replaying_ && history_.limitBytes > 0; }

  // The record Show(i) would show: i clamped to those kept; none when nothing would change.
  std::optional<int> RecordToShow(int i) const;
  // The store shows the end of generation i (none kept: nothing changes), played again from
  // its start for `observers`; `starting` is called when the store holds the start. The last
  // one brings the present back. The store is left stopped.
  void Show(int i, const EngineObservers& observers, const std::function<void()>& starting = {});
  // The present back in the store, the user's holdings taken along; false when the store
  // showed it already.
  bool ShowPresent();
  // What going on from the generation shown drops; none at the present.
  std::optional<GoingOn> GoingOnCost() const;
  // The generation shown becomes the present: those after it are dropped from the history
  // and from the record.
  void GoOnFromShown();
  // The history let go, and with it the way back into the runs "New" ended.
  void ClearHistory();
  // The memory the history may hold; the oldest generations beyond it are dropped at once.
  void SetHistoryLimit(size_t bytes);

  // SimulationObserver
  void SimulationOpened() override;
  void GenerationBeginning() override;
  void PlayerMutated(int p) override;
  void GenerationPlayed() override;
  void GenerationTimed(double seconds) override;
  void WorldRefilled() override;

 private:
  // The history's records counted from the first one ever kept, those dropped included.
  int64_t RecordsEver() const { return int64_t{history_.dropped} + RecordedCount(history_); }
  // The run's record drops the generations after record i, taking back the record of a run
  // that "New" ended when i was played in it.
  void CutRecordAfter(int i);

  PopulationStore& store_;
  RunHistory history_;
  std::optional<PopulationStore> present_;  // the present, while the store shows a past generation
  int shown_ = -1;                          // the record shown while present_ is held
  bool replaying_ = false;
  RunRecorder recorder_;
  int64_t recordFrom_ = 0;  // RecordsEver() when recorder_ started: its first generation's record
  // The records of runs that "New" ended, oldest first, each with its recordFrom_, while the
  // history still holds a generation of them.
  std::vector<std::pair<int64_t, RunRecord>> endedRuns_;
};

}  // namespace zorlan
