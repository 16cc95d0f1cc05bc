/*
 * Saves files into a scratch folder and checks what is on disk afterwards: the contents, the
 * permissions, the links and the number of entries left in the folder. A save returns nothing when
 * it succeeds and a problem when it fails, hence the ASSERT_FALSE around saves that should work.
 * The failures are real ones, brought about through links, folders and a limit on file size.
 */
#include "files/safe_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <csignal>
#include <fstream>
#include <sstream>

#include "files/file_bytes.h"

namespace zorlan {
namespace {

namespace fs = std::filesystem;

class SafeSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of one another's folder.
    dir_ = fs::temp_directory_path() / ("zorlan-safe-save-" + std::to_string(::getpid()));
    // An earlier process with the same id may have died before its TearDown, and its files would
    // upset the counts.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Throws, and so fails the test, if the file cannot be read.
  std::string Contents(const fs::path& p) { return std::get<std::string>(ReadFileBytes(p)); }
  int FilesInDir() { return static_cast<int>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
  fs::path dir_;
};

TEST_F(SafeSave, WritesAndReplacesKeepingPermissions) {
  const fs::path target = dir_ / "mundo.dpt";
  ASSERT_FALSE(SaveFileSafely(target, "first\r\n"));
  EXPECT_EQ(Contents(target), "first\r\n");
  ::chmod(target.c_str(), 0640);
  ASSERT_FALSE(SaveFileSafely(target, "second"));
  EXPECT_EQ(Contents(target), "second");
  struct stat st {};
  ::stat(target.c_str(), &st);
  // 0640 was set by hand between the saves, so the second save must have carried it over from the
  // file it replaced.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Only the target is left, with no temporary beside it.
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(SafeSave, SymbolicLinkIsFollowed) {
  const fs::path real = dir_ / "real.dpt", link = dir_ / "link.dpt";
  std::ofstream(real) << "old";
  fs::create_symlink(real, link);
  ASSERT_FALSE(SaveFileSafely(link, "new"));
  // The save must reach the file behind the link; putting a new file at the link's own path would
  // destroy the link and leave the old contents in real.dpt.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(real), "new");
}

TEST_F(SafeSave, SymbolicLinkToAFileNotYetThereCreatesIt) {
  fs::create_directories(dir_ / "data");
  const fs::path link = dir_ / "link.dpt";
  // A relative target counts from the folder of the link, not from the working directory.
  fs::create_symlink("data/real.dpt", link);
  ASSERT_FALSE(SaveFileSafely(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(dir_ / "data" / "real.dpt"), "new");
  const fs::path loop = dir_ / "loop.dpt";
  // This link points to itself, so following it never ends and the system answers ELOOP.
  fs::create_symlink("loop.dpt", loop);
  const auto problem = SaveFileSafely(loop, "x");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->what, std::string("cannot be written: ") + std::strerror(ELOOP));
}

TEST_F(SafeSave, FolderIsRefused) {
  const auto problem = SaveFileSafely(dir_, "x");
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->what, "is a folder, not a file");
  EXPECT_TRUE(fs::is_directory(dir_));
}

// What a killed save leaves beside its file goes with the next save of that file; the
// temporaries of a save still running, and those of other files, stay.
TEST_F(SafeSave, StaleTemporariesOfTheTargetAreRemoved) {
  // Gives the id of a process that has ended. The child leaves by _exit, running none of the test
  // program's exit handlers, and waitpid then collects it, since until then its id would still
  // exist.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = std::to_string(gone), alive = std::to_string(::getpid());
  // A temporary is named after its target, then ".~", the process id, a dash and a number.
  const std::string stale[] = {"mundo.dpt.~" + dead + "-0", "mundo.dpt.~" + dead + "-12"};
  // Each name misses in one way: a process still running, another target, no number, an id that is
  // not all digits, a number with a letter in it.
  const std::string kept[] = {"mundo.dpt.~" + alive + "-5", "otro.dpt.~" + dead + "-0", "mundo.dpt.~" + dead,
                              "mundo.dpt.~x" + dead + "-0", "mundo.dpt.~" + dead + "-1b"};
  for (const std::string& name : stale) std::ofstream(dir_ / name) << "half";
  for (const std::string& name : kept) std::ofstream(dir_ / name) << "other";
  ASSERT_FALSE(SaveFileSafely(dir_ / "mundo.dpt", "whole"));
  for (const std::string& name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  EXPECT_EQ(Contents(dir_ / "mundo.dpt"), "whole");
  EXPECT_EQ(FilesInDir(), 1 + static_cast<int>(std::size(kept)));
}

TEST_F(SafeSave, FailedWriteLeavesThePreviousFile) {
  const fs::path target = dir_ / "mundo.dpt";
  ASSERT_FALSE(SaveFileSafely(target, "previous world"));
  // A file size limit makes the write fail part-way, as a full disk would.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // By default SIGXFSZ ends the process; ignored, it lets the write return an error that the save
  // can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, so it can be raised again without privileges. The 1000 bytes
  // to come cannot fit in 8.
  small.rlim_cur = 8;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const auto problem = SaveFileSafely(target, std::string(1000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Limit and handler are put back before the first assertion, which could leave the test early
  // and hamper later writes.
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->file, target.string());
  EXPECT_NE(Describe(*problem).find("cannot be written"), std::string::npos);
  EXPECT_EQ(Contents(target), "previous world");
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(SafeSave, MissingFolderIsReported) {
  // The folder "no" does not exist, and the save is expected to report that rather than create it.
  const auto problem = SaveFileSafely(dir_ / "no" / "such.dpt", "x");
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->what.find("No such file or directory"), std::string::npos);
}

TEST_F(SafeSave, ReadingMissingFileOrFolderIsReported) {
  const auto missing = ReadFileBytes(dir_ / "none.dpt");
  ASSERT_TRUE(std::holds_alternative<FileProblem>(missing));
  EXPECT_NE(std::get<FileProblem>(missing).what.find("cannot be opened"), std::string::npos);
  const auto folder = ReadFileBytes(dir_);
  ASSERT_TRUE(std::holds_alternative<FileProblem>(folder));
  EXPECT_EQ(std::get<FileProblem>(folder).what, "is a folder, not a file");
}

}  // namespace
}  // namespace zorlan
