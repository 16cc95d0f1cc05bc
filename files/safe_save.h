#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "files/file_problem.h"

namespace zorlan {

// Writes `bytes` to a new file beside `path` and renames it over `path` only once all of it
// is on disk, so a failed save leaves the previous file as it was. A file that existed keeps
// its permissions; a symbolic link is followed.
std::optional<FileProblem> SaveFileSafely(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zorlan
