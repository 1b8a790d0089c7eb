// What the start-up takes from the configuration and the reference data: the
// station settings the forms prefill and store, the default contest name, and
// the reference-file steps.
#pragma once

#include <string>

namespace logger {

struct LoggerState;

std::string& ConfiguredCall(LoggerState& st);                // QM_CALL
std::string& ConfiguredName(LoggerState& st);                // QM_NAME
std::string& ConfiguredAddress(LoggerState& st, int line);   // QM_ADD1..QM_ADD5
std::string ConfiguredDefaultContest(LoggerState& st);       // QMT_CONTEST

// ZQA.MLT; ends the program with its own message when it is missing or bad.
void LoadMultiplierFileAtStart(LoggerState& st);

// The country file of the contest; a missing one ends the program with its
// message.
void LoadCountryFileAtStart(LoggerState& st, const std::string& countryFileName);
// The list file named by QM_LOAD, when one is configured.
void LoadConfiguredListFile(LoggerState& st);
// The memo file into the sked list, sorted.
void LoadMemoFileAtStart(LoggerState& st);
// Online mode; in CW without a WinKey, the key line muted and the keyer
// calibrated.
void CalibrateKeyerAtStart(LoggerState& st);

// The own continent, prefix and locator from the own call, once the country
// file is loaded.
void DeriveOwnStationData(LoggerState& st);

}  // namespace logger
