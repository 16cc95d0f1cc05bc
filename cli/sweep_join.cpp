#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "cli/output_file.h"
#include "cli/sweep_run.h"
#include "files/file_bytes.h"
#include "files/safe_save.h"

namespace zorlan {

namespace {

constexpr int kBadInput = 2;
constexpr int kOutputFailed = 1;
constexpr std::string_view kSliceLine = "slice: ";

struct SliceTable {
  std::string file;
  std::string description;  // the sidecar without its slice line
  Slice slice;              // 1/1 for a whole sweep's table
  std::string header, rows;
};

std::optional<std::string> Bytes(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (auto* text = std::get_if<std::string>(&bytes)) return std::move(*text);
  return std::nullopt;
}

// A table and the sweep its sidecar names, or why it cannot be joined.
std::variant<SliceTable, std::string> ReadSlice(const std::string& file) {
  const auto table = Bytes(file);
  if (!table) return file + " cannot be read";
  const auto sidecar = Bytes(file + ".sweep");
  if (!sidecar || sidecar->rfind("zorlan-run sweep\n", 0) != 0)
    return file + " has no " + file + ".sweep beside it to name its sweep";
  SliceTable t{file, *sidecar, {}, table->substr(0, table->find('\n') + 1), table->substr(table->find('\n') + 1)};
  if (const size_t at = sidecar->find(std::string("\n") + std::string(kSliceLine)); at != std::string::npos) {
    t.description = sidecar->substr(0, at + 1);
    const char* text = sidecar->c_str() + at + 1 + kSliceLine.size();
    char* slash = nullptr;
    t.slice.index = static_cast<int>(std::strtol(text, &slash, 10));
    t.slice.count = *slash == '/' ? static_cast<int>(std::strtol(slash + 1, nullptr, 10)) : 0;
  }
  return t;
}

// A number line of the description, "NAME: N".
int DescribedNumber(const std::string& description, const std::string& name) {
  const size_t at = description.find("\n" + name + ": ");
  return at == std::string::npos ? 0 : std::atoi(description.c_str() + at + name.size() + 3);
}

// Whether the rows hold exactly the runs of the slice in order, one row per generation each.
bool HoldsItsRuns(const SliceTable& t) {
  const int total = DescribedNumber(t.description, "runs");
  const int generations = DescribedNumber(t.description, "generations");
  int run = static_cast<int>(int64_t{t.slice.index - 1} * total / t.slice.count);
  const int last = static_cast<int>(int64_t{t.slice.index} * total / t.slice.count);
  int rows = generations;  // of `run`
  for (size_t line = 0; line < t.rows.size(); line = t.rows.find('\n', line) + 1) {
    if (t.rows.find('\n', line) == std::string::npos) return false;
    const int number = std::atoi(t.rows.c_str() + line);
    if (number == run + 1 && rows == generations) {
      ++run;
      rows = 0;
    }
    if (number != run || ++rows > generations) return false;
  }
  return run == last && rows == generations;
}

int Refuse(const std::string& message) {
  std::cerr << "zorlan-run: --join: " << message << '\n';
  return kBadInput;
}

}  // namespace

int JoinSlices(const CommandLine& c) {
  std::map<int, SliceTable> slices;
  for (const std::string& file : c.join) {
    auto read = ReadSlice(file);
    if (auto* problem = std::get_if<std::string>(&read)) return Refuse(*problem);
    SliceTable& t = std::get<SliceTable>(read);
    const SliceTable& first = slices.empty() ? t : slices.begin()->second;
    if (t.description != first.description || t.header != first.header)
      return Refuse(first.file + " and " + file + " are tables of different sweeps");
    if (t.slice.count != first.slice.count)
      return Refuse(first.file + " and " + file + " are slices of different splits of the sweep");
    if (!HoldsItsRuns(t)) return Refuse(file + " does not hold the runs of its slice");
    const int index = t.slice.index;
    if (!slices.emplace(index, std::move(t)).second)
      return Refuse("slice " + std::to_string(index) + " is given twice");
  }
  const int count = slices.begin()->second.slice.count;
  for (int i = 1; i <= count; ++i)
    if (!slices.count(i)) return Refuse("slice " + std::to_string(i) + "/" + std::to_string(count) + " is missing");
  std::string table = slices.begin()->second.header;
  for (const auto& [index, t] : slices) table += t.rows;
  std::optional<FileProblem> problem = WriteOutput(c.table, table);
  if (!problem && !IsStream(c.table)) problem = SaveFileSafely(c.table + ".sweep", slices.begin()->second.description);
  if (problem) {
    std::cerr << "zorlan-run: " << Describe(*problem) << '\n';
    return kOutputFailed;
  }
  return 0;
}

}  // namespace zorlan
