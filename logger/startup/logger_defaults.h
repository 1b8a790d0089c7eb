// The logger's built-in values that no configuration key changes.
#pragma once

#include <array>
#include <string_view>

namespace logger {

inline constexpr std::string_view kAuthorCall = "QQ9QQ";  // in one window title
inline constexpr std::string_view kDefaultReport = "599";
inline constexpr std::string_view kWorkedMark = "1";
inline constexpr std::string_view kNotWorkedMark = "0";
inline constexpr int kDefaultSidetoneHz = 690;
// Band index 1..6 as the windows label it.
inline constexpr std::array<std::string_view, 6> kBandLabels = {" 10", " 15", " 20", " 40", " 80", "160"};

}  // namespace logger
