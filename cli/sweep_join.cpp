#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "cli/output_file.h"
#include "cli/sweep_plan.h"
#include "cli/sweep_run.h"
#include "files/file_bytes.h"
#include "files/safe_save.h"

namespace zorlan {

namespace {

constexpr int kBadInput = 2;
constexpr int kOutputFailed = 1;
// Must match the line that SweepSidecar writes.
constexpr std::string_view kSliceLine = "slice: ";

constexpr size_t kCopyChunk = 1 << 20;

struct SliceTable {
  std::string file;
  std::string description;  // the sidecar without its slice line and checksums
  Slice slice;              // 1/1 for a whole sweep's table
  std::map<int, std::string> checksums;  // of each run's rows
  std::string header;
};

std::optional<std::string> Bytes(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (auto* text = std::get_if<std::string>(&bytes)) return std::move(*text);
  return std::nullopt;
}

// The checksum lines "run N: CHECKSUM" after the sweep's name.
std::map<int, std::string> Checksums(std::string_view lines) {
  std::map<int, std::string> checksums;
  for (size_t line = 0, next; (next = lines.find('\n', line)) != std::string_view::npos; line = next + 1) {
    const std::string text(lines.substr(line + kRunChecksumStart.size(), next - line - kRunChecksumStart.size()));
    const size_t colon = text.find(": ");
    if (colon != std::string::npos) checksums[std::atoi(text.c_str())] = text.substr(colon + 2);
  }
  return checksums;
}

// The sweep a table's sidecar names, or why it cannot be joined.
std::variant<SliceTable, std::string> ReadSlice(const std::string& file) {
  std::ifstream table(file, std::ios::binary);
  if (!table) return file + " cannot be read";
  const auto sidecar = Bytes(file + ".sweep");
  if (!sidecar || sidecar->rfind("zorlan-run sweep\n", 0) != 0)
    return file + " has no " + file + ".sweep beside it to name its sweep";
  const std::string_view named = SweepNamedBy(*sidecar);
  SliceTable t{file, std::string(named), {}, Checksums(std::string_view(*sidecar).substr(named.size())), {}};
  if (!std::getline(table, t.header)) return file + " holds no table";
  t.header += '\n';
  if (const size_t at = t.description.find(std::string("\n") + std::string(kSliceLine)); at != std::string::npos) {
    const char* text = t.description.c_str() + at + 1 + kSliceLine.size();
    char* slash = nullptr;
    t.slice.index = static_cast<int>(std::strtol(text, &slash, 10));
    t.slice.count = *slash == '/' ? static_cast<int>(std::strtol(slash + 1, nullptr, 10)) : 0;
    t.description.resize(at + 1);
  }
  return t;
}

// A number line of the description, "NAME: N".
int DescribedNumber(const std::string& description, const std::string& name) {
  const size_t at = description.find("\n" + name + ": ");
  // The 3 covers the line end before the name and the ": " after it.
  return at == std::string::npos ? 0 : std::atoi(description.c_str() + at + name.size() + 3);
}

// Why the rows do not hold exactly the runs of the slice in order, one row per generation
// each, with the rows the sidecar's checksums were taken of; nothing when they do. Read line by
// line, so that no table is held whole.
std::optional<std::string> WrongRows(const SliceTable& t) {
  std::ifstream in(t.file, std::ios::binary);
  std::string line;
  std::getline(in, line);  // the header
  const int total = DescribedNumber(t.description, "runs");
  const int generations = DescribedNumber(t.description, "generations");
  const int before = static_cast<int>(int64_t{t.slice.index - 1} * total / t.slice.count);  // the runs of earlier slices
  const int last = static_cast<int>(int64_t{t.slice.index} * total / t.slice.count);
  const std::string misfit = t.file + " does not hold the runs of its slice";
  int run = before, rows = generations;  // the run being read, and its rows so far
  RowsChecksum checksum;
  const auto checked = [&]() {
    const auto written = t.checksums.find(run);
    return run == before || (written != t.checksums.end() && written->second == checksum.Text());
  };
  while (std::getline(in, line)) {
    if (in.eof()) return misfit;  // a last line without its end
    const int number = std::atoi(line.c_str());
    if (number == run + 1 && rows == generations) {
      if (!checked()) return t.file + ": the rows of run " + std::to_string(run) + " do not match their checksum";
      ++run;
      rows = 0;
      checksum = {};
    }
    if (number != run || ++rows > generations) return misfit;
    checksum.Add(line);
    checksum.Add("\n");
  }
  if (run != last || rows != generations) return misfit;
  if (!checked()) return t.file + ": the rows of run " + std::to_string(run) + " do not match their checksum";
  return std::nullopt;
}

// Every byte of a slice's rows, after its header.
bool CopyRows(const SliceTable& t, const ByteSink& sink) {
  std::ifstream in(t.file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(t.header.size()));
  std::string chunk(kCopyChunk, '\0');
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (in.gcount() > 0 && !sink(std::string_view(chunk.data(), static_cast<size_t>(in.gcount())))) return false;
  }
  if (in.bad()) errno = EIO;
  return !in.bad();
}

// The sidecar of the joined table: the sweep's name and every run's checksum.
std::string JoinedSidecar(const std::map<int, SliceTable>& slices) {
  std::string text = slices.begin()->second.description;
  for (const auto& [index, t] : slices)
    for (const auto& [run, checksum] : t.checksums)
      text += std::string(kRunChecksumStart) + std::to_string(run) + ": " + checksum + "\n";
  return text;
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
    if (t.description != first.description || t.header != first.header) {
      if (const auto other = OtherBuild(first.description, t.description)) return Refuse(file + " " + *other);
      return Refuse(first.file + " and " + file + " are tables of different sweeps");
    }
    if (t.slice.count != first.slice.count)
      return Refuse(first.file + " and " + file + " are slices of different splits of the sweep");
    if (const auto wrong = WrongRows(t)) return Refuse(*wrong);
    const int index = t.slice.index;
    if (!slices.emplace(index, std::move(t)).second)
      return Refuse("slice " + std::to_string(index) + " is given twice");
  }
  const int count = slices.begin()->second.slice.count;
  for (int i = 1; i <= count; ++i)
    if (!slices.count(i)) return Refuse("slice " + std::to_string(i) + "/" + std::to_string(count) + " is missing");
  const ByteSource table = [&](const ByteSink& sink) {
    if (!sink(slices.begin()->second.header)) return false;
    for (const auto& [index, t] : slices)
      if (!CopyRows(t, sink)) return false;
    return true;
  };
  std::optional<FileProblem> problem = WriteOutputFrom(c.table, table);
  if (!problem && !IsStream(c.table)) problem = SaveFileSafely(c.table + ".sweep", JoinedSidecar(slices));
  if (problem) {
    std::cerr << "zorlan-run: " << Describe(*problem) << '\n';
    return kOutputFailed;
  }
  return 0;
}

}  // namespace zorlan
