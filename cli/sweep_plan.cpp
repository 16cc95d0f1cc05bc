#include "cli/sweep_plan.h"

#include <variant>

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
    size_t j = i;
    while (j + 1 < seeds.size() && seeds[j + 1] && *seeds[j + 1] == *seeds[j] + 1) ++j;
    text.append(std::to_string(*seeds[i]));
    if (j > i) text.append(1, '-').append(std::to_string(*seeds[j]));
    i = j + 1;
  }
  return text;
}

uint64_t BytesHash(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
  for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

std::string Description(const CommandLine& c, int totalRuns) {
  std::string d = "zorlan-run sweep\nruns: " + std::to_string(totalRuns) + "\n";
  if (!c.base.world.empty()) {
    const auto bytes = ReadFileBytes(c.base.world);
    const std::string* text = std::get_if<std::string>(&bytes);
    d += "world: " + (text ? std::to_string(BytesHash(*text)) : std::string("unreadable")) + "\n";
    if (c.base.resume) d += "resume: on\n";
  }
  d += "generations: " + std::to_string(c.base.generations) + "\n";
  d += "seed scheme: " + (c.base.resume ? std::string("the world's") : std::string(SeedSchemeName(c.base.seedScheme))) + "\n";
  for (const SettingValues& setting : c.settings) {
    d += setting.column + ":";
    for (const std::string& v : setting.values) d += " " + v;
    d += "\n";
  }
  return d + "seeds: " + SeedsText(c.seeds) + "\n";
}

std::string WithRun(std::string pattern, int number) {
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
  if (total > 1)
    for (const auto& [name, pattern] : {std::pair{"--save", &c.base.save}, {"--history", &c.base.history},
                                        {"--stats", &c.base.stats}, {"--census", &c.base.census}})
      if (!pattern->empty() && pattern->find("{run}") == std::string::npos)
        return std::string(name) + ": " + *pattern + " names one file for " + std::to_string(total) +
               " runs; put {run} in it for the run's number";
  const Slice slice = c.slice.value_or(Slice{});
  if (slice.count > total)
    return "--slice: " + std::to_string(slice.index) + "/" + std::to_string(slice.count) +
           " leaves nothing to run: the sweep has " + std::to_string(total) + " runs";
  const int first = static_cast<int>(int64_t{slice.index - 1} * total / slice.count);
  const int last = static_cast<int>(int64_t{slice.index} * total / slice.count);
  for (int r = first; r < last; ++r) {
    PlannedRun run;
    run.number = r + 1;
    run.options = c.base;
    run.options.seed = c.seeds[r % c.seeds.size()];
    int rest = r / static_cast<int>(c.seeds.size());
    std::vector<size_t> chosen(c.settings.size());
    for (size_t i = c.settings.size(); i-- > 0;) {
      chosen[i] = rest % c.settings[i].values.size();
      rest /= static_cast<int>(c.settings[i].values.size());
    }
    for (size_t i = 0; i < c.settings.size(); ++i) {
      const std::string& value = c.settings[i].values[chosen[i]];
      c.settings[i].apply(run.options, value);
      if (c.settings[i].values.size() > 1) run.swept.push_back(value);
    }
    for (std::string* output : {&run.options.save, &run.options.history, &run.options.stats, &run.options.census})
      *output = WithRun(*output, run.number);
    plan.runs.push_back(std::move(run));
  }
  plan.description = Description(c, total);
  return plan;
}

std::string SweepSidecar(const SweepPlan& plan, const std::optional<Slice>& slice) {
  if (!slice) return plan.description;
  return plan.description + "slice: " + std::to_string(slice->index) + "/" + std::to_string(slice->count) + "\n";
}

}  // namespace zorlan
