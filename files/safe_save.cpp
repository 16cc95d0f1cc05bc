/*
 * Replaces a file in one step: the bytes go to a temporary file in the target's folder and are
 * flushed, and a rename then puts them under the target's name. After a failed step the temporary
 * is removed and the error of that step is reported.
 */
#include "files/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace zorlan {

namespace {

FileProblem Problem(const std::filesystem::path& path, const std::string& what, int error) {
  return {path.string(), 0, what + ": " + std::strerror(error)};
}

// Opens a file of a fresh name beside `target`: "<name>.~<pid>-<n>".
int OpenTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  for (int n = 0; n < 100; ++n) {
    temporary = target;
    temporary += ".~" + std::to_string(::getpid()) + "-" + std::to_string(n);
    // O_EXCL refuses a name already in use; only that error moves on to the next number.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes, so the loop goes on with what is left.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<FileProblem> SaveFileSafely(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::path target = path;
  // A rename would replace the link itself, so the file it points to becomes the target.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
    target = std::filesystem::canonical(path, ec);
    if (ec) return FileProblem{path.string(), 0, "cannot be written: " + ec.message()};
  }

  std::filesystem::path temporary;
  const int fd = OpenTemporaryBeside(target, temporary);
  if (fd < 0) return Problem(path, "cannot be written", errno);
  struct stat existing {};
  bool ok = WriteAll(fd, bytes);
  int error = errno;
  if (ok && ::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
  // Flushed before the rename, so that the target's name does not come to stand for bytes still
  // unwritten.
  if (ok && ::fsync(fd) != 0) ok = false, error = errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    ::unlink(temporary.c_str());
    return Problem(path, "cannot be written", error);
  }
  return std::nullopt;
}

}  // namespace zorlan
