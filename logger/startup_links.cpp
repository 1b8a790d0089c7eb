#include "logger/startup_links.h"

#include <algorithm>

#include "logger/logger_state.h"

namespace logger {

std::string& ConfiguredCall(LoggerState& st) { return st.tk.settings.configCall; }
std::string& ConfiguredName(LoggerState& st) { return st.tk.settings.operatorName; }
std::string& ConfiguredAddress(LoggerState& st, int line) {
  return st.tk.settings.addressLine[static_cast<size_t>(std::clamp(line, 1, 5) - 1)];
}
std::string ConfiguredDefaultContest(LoggerState& st) { return st.tk.settings.qmtContest; }

}  // namespace logger
