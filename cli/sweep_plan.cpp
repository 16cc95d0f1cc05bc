/*
 * Turns a parsed command line into the numbered runs of a sweep, and writes and reads the text
 * that identifies that sweep beside its table. PlanSweep counts the combinations, refuses outputs
 * that would collide, cuts out the slice and decodes each run number into a seed and setting
 * values. Its description covers the whole sweep, so slices planned separately can be matched by
 * comparing text. The later functions take sidecar text apart again and checksum rows for the
 * join.
 */
#include "cli/sweep_plan.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <variant>

#include "engine/program_version.h"
#include "files/file_bytes.h"

namespace zorlan {

namespace {

// Consecutive seeds as A-B, the clock as "clock".
std::string SeedsText(const std::vector<std::optional<uint32_t>>& seeds) {
  std::string text;
  for (size_t i = 0; i < seeds.size();) {
    if (!text.empty()) text += ",";
    if (!seeds[i]) {
      text += "clock";
      ++i;
      continue;
    }
    // Extends j while each seed is one above the last, so 3,4,5,9 becomes "3-5,9"; a clock entry
    // ends the range.
    size_t j = i;
    while (j + 1 < seeds.size() && seeds[j + 1] && *seeds[j + 1] == *seeds[j] + 1) ++j;
    text.append(std::to_string(*seeds[i]));
    if (j > i) text.append(1, '-').append(std::to_string(*seeds[j]));
    i = j + 1;
  }
  return text;
}

// Files enter the description by content, so a renamed world still names the same sweep and an
// edited one does not.
std::string FileHash(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  const std::string* text = std::get_if<std::string>(&bytes);
  return text ? ChecksumOf(*text) : std::string("unreadable");
}

// The program, and every setting the runs take: the values given, else what --help says they
// keep ("unchanged": the world file's or the program's start-up value).
std::string Description(const CommandLine& c, int totalRuns, const std::vector<RunnerOptionRow>& rows) {
  // ReadSlice insists on this exact first line, and WrongRows reads the numbers of "runs" and
  // "generations" back, so these labels must change together with the join.
  std::string d = "zorlan-run sweep\nprogram: Zorlan " + std::string(ProgramVersion()) + "\nruns: " + std::to_string(totalRuns) + "\n";
  if (!c.base.world.empty()) {
    d += "world: " + FileHash(c.base.world) + "\n";
    if (c.base.resume) d += "resume: on\n";
  }
  if (!c.base.pattern.empty()) d += "pattern: " + FileHash(c.base.pattern) + "\n";
  d += "generations: " + std::to_string(c.base.generations) + "\n";
  d += "seed scheme: " + (c.base.resume ? std::string("the world's") : std::string(SeedSchemeName(c.base.seedScheme))) + "\n";
  for (const RunnerOptionRow& row : rows) {
    if (row.separator == '\0') continue;
    const auto given = std::find_if(c.settings.begin(), c.settings.end(),
                                    [&](const SettingValues& s) { return s.column == ColumnOf(row.name); });
    d += ColumnOf(row.name) + ":";
    if (given == c.settings.end()) d += " " + row.defaultText;
    else
      for (const std::string& v : given->values) d += " " + v;
    d += "\n";
  }
  return d + "seeds: " + SeedsText(c.seeds) + "\n";
}

// "--seeds 1,1", "--game 2,2": runs that play the same run twice.
std::vector<std::string> RepeatedRuns(const CommandLine& c, const std::vector<RunnerOptionRow>& rows) {
  std::vector<std::string> warnings;
  std::set<uint32_t> seeds;
  // Clock entries are skipped, as they fix no seed to repeat.
  for (const auto& seed : c.seeds)
    if (seed && !seeds.insert(*seed).second)
      warnings.push_back("--seeds gives seed " + std::to_string(*seed) + " more than once: those runs repeat one another");
  for (const RunnerOptionRow& row : rows) {
    const auto given = std::find_if(c.settings.begin(), c.settings.end(),
                                    [&](const SettingValues& s) { return s.column == ColumnOf(row.name); });
    if (row.separator == '\0' || given == c.settings.end()) continue;
    std::set<std::string> values;
    for (const std::string& v : given->values)
      if (!values.insert(v).second)
        warnings.push_back(row.name + " gives " + v + " more than once: those runs repeat one another");
  }
  return warnings;
}

std::string WithRun(std::string pattern, int number) {
  // Each search restarts at the front; it ends because the digits put in can't form another
  // "{run}".
  for (size_t at; (at = pattern.find("{run}")) != std::string::npos;)
    pattern.replace(at, 5, std::to_string(number));
  return pattern;
}

}  // namespace

std::variant<SweepPlan, std::string> PlanSweep(const CommandLine& c) {
  SweepPlan plan;
  int total = static_cast<int>(c.seeds.size());
  for (const SettingValues& setting : c.settings) {
    total *= static_cast<int>(setting.values.size());
    if (setting.values.size() > 1) plan.sweptColumns.push_back(setting.column);
  }
  plan.totalRuns = total;
  // Tests the whole sweep's total, not the slice's, since separate slices could otherwise write to
  // the same file.
  if (total > 1)
    for (const auto& [name, pattern] : {std::pair{"--save", &c.base.save}, {"--history", &c.base.cooperationSamples},
                                        {"--stats", &c.base.stats}, {"--census", &c.base.census}})
      if (!pattern->empty() && pattern->find("{run}") == std::string::npos)
        return std::string(name) + ": " + *pattern + " names one file for " + std::to_string(total) +
               " runs; put {run} in it for the run's number";
  const std::vector<RunnerOptionRow> rows = RunnerOptionRows();
  plan.warnings = RepeatedRuns(c, rows);
  const Slice slice = c.slice.value_or(Slice{});
  // Neighbouring slices share a bound, leaving no gap or overlap: 10 runs in 3 slices split at 0,
  // 3, 6 and 10. The product is 64-bit to avoid overflow. WrongRows repeats this arithmetic, so
  // both must agree.
  const int first = static_cast<int>(int64_t{slice.index - 1} * total / slice.count);
  const int last = static_cast<int>(int64_t{slice.index} * total / slice.count);
  for (int r = first; r < last; ++r) {
    PlannedRun run;
    run.number = r + 1;
    run.options = c.base;
    run.options.seed = c.seeds[r % c.seeds.size()];
    // Reads r as a mixed-radix number with the seed as lowest digit, then the settings from last
    // to first. With 2 seeds and settings of 2 and 3 values, r = 7 gives the second seed, rest 3,
    // the last setting's first value and the first setting's second.
    int rest = r / static_cast<int>(c.seeds.size());
    std::vector<size_t> chosen(c.settings.size());
    for (size_t i = c.settings.size(); i-- > 0;) {
      chosen[i] = rest % c.settings[i].values.size();
      rest /= static_cast<int>(c.settings[i].values.size());
    }
    for (size_t i = 0; i < c.settings.size(); ++i) {
      const std::string& value = c.settings[i].values[chosen[i]];
      c.settings[i].apply(run.options, value);
      // Same test and order as for sweptColumns, which keeps values under their headers.
      if (c.settings[i].values.size() > 1) run.swept.push_back(value);
    }
    for (std::string* output : {&run.options.save, &run.options.cooperationSamples, &run.options.stats, &run.options.census})
      *output = WithRun(*output, run.number);
    plan.runs.push_back(std::move(run));
  }
  plan.description = Description(c, total, rows);
  return plan;
}

std::string RowsChecksum::Text() const {
  // Sixteen zero-padded digits and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

std::string ChecksumOf(std::string_view rows) {
  RowsChecksum checksum;
  checksum.Add(rows);
  return checksum.Text();
}

std::string_view SweepNamedBy(std::string_view sidecar) {
  for (size_t line = 0; line < sidecar.size(); line = sidecar.find('\n', line) + 1) {
    // The description's own "runs: " line doesn't match, having an "s" where the prefix has a
    // space.
    if (sidecar.compare(line, kRunChecksumStart.size(), kRunChecksumStart) == 0) return sidecar.substr(0, line);
    // Without this stop, npos + 1 would wrap to 0 and the loop would start over.
    if (sidecar.find('\n', line) == std::string_view::npos) break;
  }
  return sidecar;
}

std::string ProgramNamedBy(std::string_view sidecar) {
  constexpr std::string_view kProgram = "\nprogram: ";
  const size_t at = sidecar.find(kProgram);
  if (at == std::string_view::npos) return {};
  const size_t start = at + kProgram.size();
  // If no newline follows, the huge count is clamped to the end of the text.
  return std::string(sidecar.substr(start, sidecar.find('\n', start) - start));
}

std::optional<std::string> OtherBuild(std::string_view mine, std::string_view theirs) {
  const std::string a = ProgramNamedBy(mine), b = ProgramNamedBy(theirs);
  if (a == b) return std::nullopt;
  return "was written by " + (b.empty() ? std::string("an earlier program") : b) + ", not by " + a;
}

int GenerationThreadsOf(const SweepPlan& plan, const CommandLine& c) {
  // Counts this slice's runs, so a slice of one run still gets every thread.
  return plan.runs.size() > 1 && c.jobs > 1 ? 1 : c.threads;
}

std::string SweepSidecar(const SweepPlan& plan, const std::optional<Slice>& slice) {
  if (!slice) return plan.description;
  // Goes last so that ReadSlice can cut the description off here before comparing slices.
  return plan.description + "slice: " + std::to_string(slice->index) + "/" + std::to_string(slice->count) + "\n";
}

}  // namespace zorlan
