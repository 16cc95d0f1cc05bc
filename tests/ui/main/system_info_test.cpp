// The About box's lookup of the System Information tool, on a stand-in platform.
#include <gtest/gtest.h>

#include <map>

#include "ui/main/system_info.h"

namespace zorlan::ui {
namespace {

constexpr const char* kToolKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

// A value missing from the map comes back as a default RegistryValue, with found false. The
// members are filled in by each test, and "started" keeps the paths in the order they were tried.
struct StandInPlatform : SystemInfoPlatform {
  std::map<std::string, std::string> registry;  // "key|name" -> text
  std::vector<std::string> files;
  bool starts = true;
  std::vector<std::string> started;

  RegistryValue ReadRegistryValue(const std::string& key, const std::string& name) override {
    const auto it = registry.find(key + "|" + name);
    return it == registry.end() ? RegistryValue{} : RegistryValue{true, it->second};
  }
  bool FileExists(const std::string& path) override {
    return std::find(files.begin(), files.end(), path) != files.end();
  }
  bool StartProgram(const std::string& path) override {
    // The path is noted before the result is given, so a failed start is recorded as well.
    started.push_back(path);
    return starts;
  }
};

TEST(SystemInfo, LaunchFindsTheToolThroughEitherRegistryValue) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> registry;
    std::vector<std::string> files;
    bool starts;
    bool launched;
    std::vector<std::string> started;
  };
  const std::string tool = std::string(kToolKey) + "|PATH";
  const std::string folder = std::string(kFolderKey) + "|MSINFO";
  // A tool path is started as it stands, without asking whether the file exists. A folder gets
  // "\MSINFO32.EXE" added and counts only if that file is there, so "folder without the tool"
  // starts nothing. When both values exist, the folder is not used.
  const Case cases[] = {
      {"tool path", {{tool, "C:\\msinfo.exe"}}, {}, true, true, {"C:\\msinfo.exe"}},
      {"tool path wins", {{tool, "A"}, {folder, "B"}}, {"B\\MSINFO32.EXE"}, true, true, {"A"}},
      {"folder with the tool", {{folder, "C:\\Tools"}}, {"C:\\Tools\\MSINFO32.EXE"}, true, true,
       {"C:\\Tools\\MSINFO32.EXE"}},
      {"folder without the tool", {{folder, "C:\\Tools"}}, {}, true, false, {}},
      {"no registry values", {}, {}, true, false, {}},
      {"start fails", {{tool, "C:\\msinfo.exe"}}, {}, false, false, {"C:\\msinfo.exe"}},
  };
  for (const Case& c : cases) {
    StandInPlatform platform;
    platform.registry = c.registry;
    platform.files = c.files;
    platform.starts = c.starts;
    EXPECT_EQ(LaunchSystemInfo(platform), c.launched) << c.what;
    EXPECT_EQ(platform.started, c.started) << c.what;
  }
}

TEST(SystemInfo, RegistryStringDropsOnlyATrailingNul) {
  EXPECT_EQ(RegistryString("abc\0", 4), "abc");
  EXPECT_EQ(RegistryString("abc", 3), "abc");
  // The expected string needs its explicit length, because one built from the bare literal would
  // end at the NUL after "a".
  EXPECT_EQ(RegistryString("a\0c", 3), std::string("a\0c", 3));
  EXPECT_EQ(RegistryString("", 0), "");
}

// With neither value found, the lookup has nothing to start, as in the "no registry values" case
// above.
TEST(SystemInfo, ThisHostHasNoRegistry) {
  EXPECT_FALSE(HostPlatform().ReadRegistryValue(kToolKey, "PATH").found);
  EXPECT_FALSE(HostPlatform().ReadRegistryValue(kFolderKey, "MSINFO").found);
}

}  // namespace
}  // namespace zorlan::ui
