#pragma once
// Running a sweep's runs side by side, and its table.
#include "cli/sweep_plan.h"

namespace zorlan {

// Runs the plan's runs, `c.jobs` at once, and writes their outputs and the table. While the
// sweep runs, every completed run's rows are kept in TABLE.partial, so that the same command
// with --continue runs only the others; the table is written, and TABLE.partial removed, when
// every run is done. The table's sweep is named in TABLE.sweep. Returns the exit status.
int RunSweep(const SweepPlan& plan, const CommandLine& c);

// Joins the tables of all K slices of one sweep, in any order, into `c.table`. Returns the exit status.
int JoinSlices(const CommandLine& c);

}  // namespace zorlan
