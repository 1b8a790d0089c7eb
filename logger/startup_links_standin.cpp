// Stand-ins until the configuration and the reference data are in place: the
// station settings live in the logger state, and the reference steps do
// nothing.
#include "logger/logger_state.h"
#include "logger/startup_links.h"

namespace logger {

std::string& ConfiguredCall(LoggerState& st) { return st.pendingSettings.call; }
std::string& ConfiguredName(LoggerState& st) { return st.pendingSettings.name; }
std::string& ConfiguredAddress(LoggerState& st, int line) {
  return st.pendingSettings.addresses[static_cast<size_t>(std::clamp(line, 1, 5) - 1)];
}
std::string ConfiguredDefaultContest(LoggerState& st) { return st.pendingSettings.defaultContest; }

void LoadMultiplierFileAtStart(LoggerState&) {}
void DeriveOwnStationData(LoggerState&) {}
void LoadCountryFileAtStart(LoggerState&, const std::string&) {}
void LoadConfiguredListFile(LoggerState&) {}
void LoadMemoFileAtStart(LoggerState&) {}
void CalibrateKeyerAtStart(LoggerState&) {}

}  // namespace logger
