// What every change of the typed call does at once: the dupe check, the bands
// the call was worked on, its list information, its country and whether that
// country is new on the band, the country window and the marks on rows 22
// and 25.
#pragma once

#include <string>

namespace logger {

struct LoggerState;

// After every return of the callsign field with exit code 0.
void OnCallFieldChanged(LoggerState& st);

// The dupe check of enteredCall with its marks on row 22.
void CheckDupe(LoggerState& st);
// "Dupe " on row 22 and the call in red.
void ShowDupeMark(LoggerState& st);
void ShowWorkedBandsLine(LoggerState& st);
void LookupListInfo(LoggerState& st);

// The country of enteredCall (blanks removed) with its entry split, the
// new-country test, the heading and the distance.
void LookUpCallCountry(LoggerState& st);
void ParseCountryEntry(LoggerState& st);
void DrawCountryWindow(LoggerState& st);

// Row 25 from column 36: continent, heading and country name.
void ShowCountryLine(LoggerState& st);

// The station's own prefix and locator, taken once from the own call.
void DeriveOwnCallData(LoggerState& st);

}  // namespace logger
