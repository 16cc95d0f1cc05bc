/*
 * Loads a whole file in binary mode, so line ends arrive unchanged, and reports each failure as a
 * FileProblem without a line.
 */
#include "files/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zorlan {

std::variant<std::string, FileProblem> ReadFileBytes(const std::filesystem::path& path) {
  std::error_code ec;
  // Asked first because on Linux a folder can be opened and fails only when read.
  if (std::filesystem::is_directory(path, ec)) return FileProblem{path.string(), 0, "is a folder, not a file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileProblem{path.string(), 0, std::string("cannot be opened: ") + std::strerror(errno)};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return FileProblem{path.string(), 0, std::string("cannot be read: ") + std::strerror(errno)};
  return bytes;
}

}  // namespace zorlan
