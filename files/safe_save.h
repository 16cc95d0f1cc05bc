#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_problem.h"

namespace zorlan {

// Writes `bytes` to a new file beside `path` and renames it over `path` only once all of it
// is on disk, so a failed save leaves the previous file as it was. A file that existed keeps
// its permissions; a symbolic link is followed, to a file that may not exist yet. A device,
// FIFO or socket is written in place, as a plain write would; a folder is refused.
std::optional<FileProblem> SaveFileSafely(const std::filesystem::path& path, std::string_view bytes);
// Every byte to an open descriptor (the standard output, say), or why not, under `name`.
std::optional<FileProblem> WriteToDescriptor(int fd, std::string_view bytes, const std::string& name);

}  // namespace zorlan
