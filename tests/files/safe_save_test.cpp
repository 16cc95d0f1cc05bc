/*
 * Saves files through SaveFileSafely in a scratch folder and inspects the folder afterwards. An
 * empty result means success, and a returned problem carries the file and the reason. Beyond the
 * contents, the tests hold on to what surrounds them: permissions, symbolic links, the previous
 * file after a failure, and no extra files left behind.
 */
#include "files/safe_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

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
    // The process number keeps test processes running at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("zorlan-safe-save-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // std::get throws if the read returned a problem, so an unreadable file fails the test instead
  // of comparing as empty.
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
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Only the target may remain; a temporary file left by either save would make this 2.
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(SafeSave, SymbolicLinkIsFollowed) {
  const fs::path real = dir_ / "real.dpt", link = dir_ / "link.dpt";
  std::ofstream(real) << "old";
  fs::create_symlink(real, link);
  ASSERT_FALSE(SaveFileSafely(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(real), "new");
}

TEST_F(SafeSave, FailedWriteLeavesThePreviousFile) {
  const fs::path target = dir_ / "mundo.dpt";
  ASSERT_FALSE(SaveFileSafely(target, "previous world"));
  // A file size limit makes the write fail part-way, as a full disk would.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write return an error that SaveFileSafely can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit drops, to 8 of the 1000 bytes to be written, so the old limit can be put
  // back afterwards. Limit and handler are restored before the first assertion because a failed
  // ASSERT leaves the function at once.
  small.rlim_cur = 8;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const auto problem = SaveFileSafely(target, std::string(1000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->file, target.string());
  EXPECT_NE(Describe(*problem).find("cannot be written"), std::string::npos);
  EXPECT_EQ(Contents(target), "previous world");
  EXPECT_EQ(FilesInDir(), 1);
}

TEST_F(SafeSave, MissingFolderIsReported) {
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
