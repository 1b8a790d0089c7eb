// Stand-ins until the reference data, the memo and list files and the keyer
// are in place: these start-up steps do nothing yet.
#include "logger/logger_state.h"
#include "logger/startup_links.h"

namespace logger {

void LoadMultiplierFileAtStart(LoggerState&) {}
void DeriveOwnStationData(LoggerState&) {}
void LoadCountryFileAtStart(LoggerState&, const std::string&) {}
void LoadConfiguredListFile(LoggerState&) {}
void LoadMemoFileAtStart(LoggerState&) {}
void CalibrateKeyerAtStart(LoggerState&) {}

}  // namespace logger
