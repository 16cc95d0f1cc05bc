/*
 * Finds the System Information tool through the registry and starts it. LaunchSystemInfo holds the
 * search order and reaches the machine only through SystemInfoPlatform; Host supplies the real
 * registry, file and process calls.
 */
#include "ui/main/system_info.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>

#ifdef _WIN32
#include <windows.h>
#endif

namespace zorlan::ui {

namespace {

class Host : public SystemInfoPlatform {
 public:
  RegistryValue ReadRegistryValue(const std::string& keyPath, const std::string& name) override {
#ifdef _WIN32
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
      return {};
    // A value too long for this buffer makes the query fail, and so counts as not found.
    char buffer[1024];
    DWORD length = sizeof buffer;
    const LONG result = RegQueryValueExA(key, name.c_str(), nullptr, nullptr,
                                         reinterpret_cast<BYTE*>(buffer), &length);
    // Closed before the result is examined, so that failure and success both release the key.
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return {};
    return {true, RegistryString(buffer, length)};
#else
    (void)keyPath;
    (void)name;
    return {};
#endif
  }

  bool FileExists(const std::string& path) override {
    return QFileInfo(QString::fromStdString(path)).isFile();
  }

  bool StartProgram(const std::string& path) override {
    return QProcess::startDetached(QString::fromStdString(path), {});
  }
};

}  // namespace

SystemInfoPlatform& HostPlatform() {
  static Host host;
  return host;
}

std::string RegistryString(const char* buffer, unsigned long length) {
  // A registry string may be stored with or without its final NUL: "abc" plus NUL has length 4 and
  // gives "abc". The length test keeps an empty value from reading before the buffer.
  if (length > 0 && buffer[length - 1] == '\0') --length;
  return std::string(buffer, length);
}

bool LaunchSystemInfo(SystemInfoPlatform& platform) {
  const RegistryValue tool =
      platform.ReadRegistryValue("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH");
  // This value is the program's full path and settles the matter: if the start fails, the folder
  // below is not tried.
  if (tool.found) return platform.StartProgram(tool.text);
  const RegistryValue folder =
      platform.ReadRegistryValue("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO");
  if (folder.found) {
    const std::string path = folder.text + "\\MSINFO32.EXE";
    // The second value names only a folder, so the program is checked for before it is started.
    if (platform.FileExists(path)) return platform.StartProgram(path);
  }
  return false;
}

}  // namespace zorlan::ui
