#include "files/safe_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace zorlan {

namespace {

namespace fs = std::filesystem;

FileProblem Problem(const fs::path& path, const std::string& what, int error) {
  return {path.string(), 0, what + ": " + std::strerror(error)};
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// An open descriptor's name (/dev/stdout leads to /proc/self/fd/1): what it names is the
// descriptor's file, pipe or terminal, to be written where it stands.
bool NamesDescriptor(const fs::path& path) { return path.string().rfind("/proc/", 0) == 0; }

// The file a path names once every symbolic link on the way is followed, whether that file
// exists yet or not; a descriptor's name is left as it is. Empty when the links loop.
fs::path FollowLinks(fs::path path) {
  std::error_code ec;
  for (int hops = 0; hops < 40; ++hops) {
    if (NamesDescriptor(path) || !fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) return {};
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return {};
}

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// "<name>.~<pid>-<n>": the name a save gives its temporary file where the file system cannot
// make one without a name.
fs::path TemporaryName(const fs::path& target, pid_t pid, int n) {
  fs::path temporary = target;
  temporary += ".~" + std::to_string(pid) + "-" + std::to_string(n);
  return temporary;
}

// The process a temporary of `target` belongs to, or 0 when `name` is no such temporary.
pid_t OwnerOfTemporary(std::string_view name, std::string_view target) {
  if (!name.starts_with(target) || !name.substr(target.size()).starts_with(".~")) return 0;
  name.remove_prefix(target.size() + 2);
  const auto digits = [](std::string_view d) {
    return !d.empty() && d.size() <= 9 && d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const size_t dash = name.find('-');
  if (dash == std::string_view::npos || !digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// A save killed part-way leaves its temporary behind; the next save of the same file removes
// those whose process is gone.
void RemoveStaleTemporaries(const fs::path& target) {
  DIR* folder = ::opendir(FolderOf(target).c_str());
  if (!folder) return;
  const std::string name = target.filename().string();
  while (const dirent* entry = ::readdir(folder)) {
    const pid_t owner = OwnerOfTemporary(entry->d_name, name);
    if (owner > 0 && ::kill(owner, 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(folder), entry->d_name, 0);
  }
  ::closedir(folder);
}

int OpenNamedTemporary(const fs::path& target, fs::path& temporary) {
  for (int n = 0; n < 100; ++n) {
    temporary = TemporaryName(target, ::getpid(), n);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A file without a name in the target's folder, which vanishes with the process if the save
// never completes; -1 where the file system has no such files.
int OpenUnnamedTemporary(const fs::path& target) {
#ifdef O_TMPFILE
  return ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
  (void)target;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// Gives the unnamed file a temporary name, for rename to put it in place at once.
bool NameTemporary(int fd, const fs::path& target, fs::path& temporary) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int n = 0; n < 100; ++n) {
    temporary = TemporaryName(target, ::getpid(), n);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Once the rename is on disk a power loss keeps the new file whole; before, the old one.
void SyncFolder(const fs::path& target) {
  const int fd = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A device, FIFO or socket takes the bytes as a plain write gives them: renaming a file over
// it would replace the device.
bool WriteFrom(int fd, const ByteSource& source) {
  return source([fd](std::string_view bytes) { return WriteAll(fd, bytes); });
}

std::optional<FileProblem> WriteInPlace(const fs::path& path, const fs::path& target, const ByteSource& source) {
  // Through a descriptor's name the bytes go after what the descriptor's file holds, as the
  // descriptor itself would write them (a shell's >> included).
  const int append = NamesDescriptor(target) ? O_APPEND : 0;
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | append);
  if (fd < 0) return Problem(path, "cannot be written", errno);
  bool ok = WriteFrom(fd, source);
  int error = errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (!ok) return Problem(path, "cannot be written", error);
  return std::nullopt;
}

std::optional<FileProblem> ReplaceRegularFile(const fs::path& path, const fs::path& target, const ByteSource& source) {
  RemoveStaleTemporaries(target);
  fs::path temporary;
  int fd = OpenUnnamedTemporary(target);
  const bool unnamed = fd >= 0;
  if (!unnamed) fd = OpenNamedTemporary(target, temporary);
  if (fd < 0) return Problem(path, "cannot be written", errno);
  struct stat existing {};
  bool ok = WriteFrom(fd, source);
  int error = errno;
  if (ok && ::stat(target.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
  if (ok && ::fsync(fd) != 0) ok = false, error = errno;
  if (ok && unnamed && !NameTemporary(fd, target, temporary)) ok = false, error = errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return Problem(path, "cannot be written", error);
  }
  SyncFolder(target);
  return std::nullopt;
}

}  // namespace

std::optional<FileProblem> WriteToDescriptor(int fd, const ByteSource& source, const std::string& name) {
  if (!WriteFrom(fd, source)) return Problem(name, "cannot be written", errno);
  return std::nullopt;
}

bool IsWrittenInPlace(const fs::path& path) {
  const fs::path target = FollowLinks(path);
  struct stat st {};
  return !target.empty() && ::stat(target.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
         (!S_ISREG(st.st_mode) || NamesDescriptor(target));
}

std::optional<FileProblem> SaveFileSafely(const fs::path& path, std::string_view bytes) {
  return SaveFileSafelyFrom(path, [bytes](const ByteSink& sink) { return sink(bytes); });
}

std::optional<FileProblem> SaveFileSafelyFrom(const fs::path& path, const ByteSource& source) {
  const fs::path target = FollowLinks(path);
  if (target.empty()) return Problem(path, "cannot be written", ELOOP);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return FileProblem{path.string(), 0, "is a folder, not a file"};
    if (!S_ISREG(st.st_mode) || NamesDescriptor(target)) return WriteInPlace(path, target, source);
  }
  return ReplaceRegularFile(path, target, source);
}

}  // namespace zorlan
