#pragma once
// The About box's way to the operating system's System Information tool: two registry values
// name where it lives. Where there is no registry (or no tool) nothing is found.
#include <string>

namespace zorlan::ui {

struct RegistryValue {
  bool found = false;
  std::string text;
};

// The platform services the lookup needs; tests stand in for the host.
class SystemInfoPlatform {
 public:
  virtual ~SystemInfoPlatform() = default;
  // A string value under HKEY_LOCAL_MACHINE.
  virtual RegistryValue ReadRegistryValue(const std::string& keyPath, const std::string& name) = 0;
  virtual bool FileExists(const std::string& path) = 0;
  // Starts the program in a normal window that takes the focus; false when it could not.
  virtual bool StartProgram(const std::string& path) = 0;
};

// This machine: the Windows registry where there is one, else nothing is ever found.
SystemInfoPlatform& HostPlatform();

// Of a registry string of length n, the trailing NUL dropped.
std::string RegistryString(const char* buffer, unsigned long length);

// Starts the System Information tool; false when it is not available.
bool LaunchSystemInfo(SystemInfoPlatform& platform);

}  // namespace zorlan::ui
