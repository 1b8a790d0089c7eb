#include "platform/environment.h"

#include <cctype>
#include <cstdlib>

namespace platform {

std::optional<std::string> EnvironmentValue(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::optional<std::string> DriveLetterDirectory(char letter) {
  const auto u = static_cast<unsigned char>(letter);
  if (u >= 128 || !std::isalpha(u)) return std::nullopt;
  auto dir = EnvironmentValue(std::string("QM_DRIVE_") + static_cast<char>(std::toupper(u)));
  if (!dir || dir->empty()) return std::nullopt;
  return dir;
}

}  // namespace platform
