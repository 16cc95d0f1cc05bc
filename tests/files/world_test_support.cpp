/*
 * Cuts CR LF text by line number and reads data files for the file tests.
 */
#include "world_test_support.h"

#include <gtest/gtest.h>

#include <variant>

#include "engine/startup.h"
#include "files/file_bytes.h"

namespace zorlan::test {

std::string WithLine(std::string_view text, int line, std::string_view replacement) {
  size_t start = 0;
  for (int k = 1; k < line; ++k) start = text.find("\r\n", start) + 2;
  const size_t end = text.find("\r\n", start);
  return std::string(text.substr(0, start)) + std::string(replacement) + std::string(text.substr(end));
}

std::string FirstLines(std::string_view text, int lines) {
  size_t end = 0;
  for (int k = 0; k < lines; ++k) end = text.find("\r\n", end) + 2;
  return std::string(text.substr(0, end));
}

std::string Fixture(const char* name) {
  auto bytes = ReadFileBytes(std::string(ZORLAN_TEST_DATA) + "/" + name);
  EXPECT_TRUE(std::holds_alternative<std::string>(bytes)) << name;
  // A failed read is reported with the file name, and the empty string lets the test go on without
  // a bad variant access.
  return std::holds_alternative<std::string>(bytes) ? std::get<std::string>(bytes) : std::string();
}

}  // namespace zorlan::test
