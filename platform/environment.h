// The process environment, and the drive letters an operator names for
// backups: a letter has no meaning here, so letter X stands for the directory
// in the environment variable QM_DRIVE_X.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The value of the variable; nothing when it is not set.
std::optional<std::string> EnvironmentValue(const std::string& name);

// The directory of a drive letter (A-Z, either case); nothing when the letter
// is no letter or no directory is named for it.
std::optional<std::string> DriveLetterDirectory(char letter);

}  // namespace platform
