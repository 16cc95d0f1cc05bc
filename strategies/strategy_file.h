#pragma once
// The strategy file (*.est): one strategy in packed form on eleven lines of numbers and a
// twelfth with its name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "files/file_problem.h"
#include "strategies/genome.h"

namespace zorlan {

// A strategy read from a file: the record (its own name left empty) and the file's name for
// it, for the editor's name box.
struct StrategyFile {
  StrategyRecord record;
  std::string name;
};

// The file's bytes: `record` packed as a Genome, then `name`.
std::string StrategyFileText(const StrategyRecord& record, const std::string& name);
std::optional<FileProblem> SaveStrategyFile(const std::filesystem::path& path, const StrategyRecord& record,
                                            const std::string& name);

// The strategy a file holds, or why it was refused: a short or malformed file, a number that
// does not fit its field, a genome the engine cannot run. Nothing is changed either way; the
// caller makes a read strategy the working one.
std::variant<StrategyFile, FileProblem> ReadStrategyFile(std::string_view bytes, const std::string& fileName);
std::variant<StrategyFile, FileProblem> LoadStrategyFile(const std::filesystem::path& path);

}  // namespace zorlan
