// The Windows version that the programs test (platform identifier, major and
// minor): this system always answers as the NT family 5.1, so every rule that
// depends on the version takes its modern branch.
#pragma once

namespace platform {

struct WindowsVersion {
  int platformId = 2;
  int major = 5;
  int minor = 1;
};

inline WindowsVersion GetWindowsVersion() { return WindowsVersion{}; }

}  // namespace platform
