#pragma once
#include <filesystem>
#include <string>
#include <variant>

#include "files/file_problem.h"

namespace zorlan {

// Every byte of the file, or why it cannot be read.
std::variant<std::string, FileProblem> ReadFileBytes(const std::filesystem::path& path);

}  // namespace zorlan
