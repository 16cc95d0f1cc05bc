#pragma once
// zorlan-run started as a shell script starts it, in a folder of the test's own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>

#include "files/file_bytes.h"

namespace zorlan {

namespace fs = std::filesystem;

struct Finished {
  int status = -1;
  std::string out, err;
};

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zorlan-run-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs zorlan-run in the test's folder with stdout and stderr in files.
  Finished Run(const std::string& arguments) {
    const std::string command = "cd '" + dir_.string() + "' && '" ZORLAN_RUN "' " + arguments + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read("out.txt"), Read("err.txt")};
  }
  // A refusal: exit status 2 and one line on stderr.
  void ExpectRefused(const std::string& arguments) {
    const Finished f = Run(arguments);
    EXPECT_EQ(f.status, 2) << arguments;
    EXPECT_EQ(f.err.rfind("zorlan-run: ", 0), 0u) << arguments << ": " << f.err;
    EXPECT_EQ(std::count(f.err.begin(), f.err.end(), '\n'), 1) << arguments << ": " << f.err;
  }
  std::string Read(const std::string& name) {
    auto bytes = ReadFileBytes(dir_ / name);
    return std::holds_alternative<std::string>(bytes) ? std::get<std::string>(bytes) : "(missing)";
  }
  fs::path dir_;
};

// Field `i` (0-based) of a CSV row without quoted fields.
inline std::string Field(const std::string& row, int i) {
  size_t start = 0;
  for (int k = 0; k < i; ++k) start = row.find(',', start) + 1;
  return row.substr(start, row.find(',', start) - start);
}

}  // namespace zorlan
