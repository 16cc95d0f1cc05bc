#pragma once
#include <filesystem>
#include <functional>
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

// Takes the bytes of a file piece by piece; false when they cannot be taken (errno says why).
using ByteSink = std::function<bool(std::string_view)>;
// Gives the file's bytes to the sink; false to give up (errno says why).
using ByteSource = std::function<bool(const ByteSink&)>;
// SaveFileSafely for a file too large to hold whole: its bytes come from `source`.
std::optional<FileProblem> SaveFileSafelyFrom(const std::filesystem::path& path, const ByteSource& source);
// Whether SaveFileSafely writes `path` in place: a device, FIFO or socket, or an open
// descriptor's name (/dev/stdout), whatever it leads to.
bool IsWrittenInPlace(const std::filesystem::path& path);
// Every byte to an open descriptor (the standard output, say), or why not, under `name`.
std::optional<FileProblem> WriteToDescriptor(int fd, const ByteSource& source, const std::string& name);

}  // namespace zorlan
