/*
 * Writes the runner's outputs and checks their places beforehand. WriteOutput hands its bytes to
 * WriteOutputFrom as a source of one piece, and that picks the standard output's descriptor for
 * "-" and the safe save for other paths. UnwritableOutput gathers the table and the file outputs
 * of each planned run and returns the first problem it meets; with an empty plan it looks at the
 * table alone.
 */
#include "cli/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "cli/sweep_plan.h"
#include "files/safe_save.h"

namespace zorlan {

bool IsStandardOutput(const std::string& path) { return path == "-"; }

bool IsStream(const std::string& path) { return IsStandardOutput(path) || IsWrittenInPlace(path); }

std::optional<FileProblem> WriteOutput(const std::string& path, std::string_view bytes) {
  return WriteOutputFrom(path, [bytes](const ByteSink& sink) { return sink(bytes); });
}

std::optional<FileProblem> WriteOutputFrom(const std::string& path, const ByteSource& source) {
  if (!IsStandardOutput(path)) return SaveFileSafelyFrom(path, source);
  // Text still waiting in stdio's buffer goes out first, because the bytes below go to the
  // descriptor and would otherwise overtake it.
  std::fflush(stdout);
  return WriteToDescriptor(STDOUT_FILENO, source, "the standard output");
}

namespace {

// A path the runner can write: "-", an existing file that is no folder, or a new name in a
// folder that exists and takes new files.
std::optional<std::string> PlaceProblem(const std::string& path) {
  if (IsStandardOutput(path)) return std::nullopt;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0)
    return S_ISDIR(st.st_mode) ? std::optional<std::string>("is a folder, not a file") : std::nullopt;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as out.csv has no parent part, so the current folder is tested.
  const std::string folder = parent.empty() ? "." : parent.string();
  if (::stat(folder.c_str(), &st) != 0) return "the folder " + folder + " does not exist";
  if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
  // Creating a file takes both write and search permission on its folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return "the folder " + folder + " takes no new files: " + std::strerror(errno);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> UnwritableOutput(const SweepPlan& plan, const CommandLine& c) {
  std::vector<std::pair<const char*, std::string>> outputs;
  if (!c.table.empty()) outputs.emplace_back("--table", c.table);
  for (const PlannedRun& run : plan.runs)
    for (const auto& [option, path] : {std::pair{"--save", &run.options.save},
                                       {"--history", &run.options.cooperationSamples},
                                       {"--stats", &run.options.stats},
                                       {"--census", &run.options.census}})
      if (!path->empty()) outputs.emplace_back(option, *path);
  for (const auto& [option, path] : outputs)
    if (const auto problem = PlaceProblem(path))
      return std::string(option) + " " + ShownInput(path, 160) + ": " + *problem;
  return std::nullopt;
}

}  // namespace zorlan
