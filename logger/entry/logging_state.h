// The logging screen's share of the logger's state: the QSO being entered
// (reset before every entry) and the values the main loop keeps from one
// entry to the next. The values field input reads as well (the validity
// flags, the ESM call, the field marks) live in Toolkit::fieldInput; the
// callsign texts in the Toolkit itself.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "refdata/country_file.h"
#include "logger/log/log_tables.h"
#include "logger/shared_names.h"
#include "logger/windows/band_mode_timer.h"

namespace logger {

// The QSO being entered.
struct QsoEntry {
  std::string reportReceived;  // empty until typed: the mode's default
  std::string sentReportText;  // what the #T macro sends ("5NN")
  std::string serialText;      // as the record stores it
  std::string enteredExchange;  // the province typed (or taken from an earlier QSO)
  std::string provinceCodeChar;  // the character 40 + index, or empty
  std::string provinceName;

  int currentCountry = 0;
  CountryEntryFields country;  // name, continent, zones, position, primary prefix
  int continentIndex = 1;       // EU 1, NA 2, AS 3, OC 4, SA 5, AF 6
  bool belgiumFlag = false;     // a DX entrant's call in a country named Belgium
  std::string headingText;      // beam heading, three digits, or empty

  bool isDupe = false;
  bool workedBefore = false;
  std::array<bool, kLogBands + 1> workedBands{};
  std::array<bool, kLogBands + 1> workedBandsCw{};
  std::array<bool, kLogBands + 1> workedBandsSsb{};
  std::array<bool, kLogBands + 1> countryWantedOnBand{};
  std::string dupeProvince;
  std::string earlierSerial;

  bool newCountryMult = false;
  bool newProvinceMult = false;
  int newProvinceIndex = 0;  // the province the needed-province test found
  // The code the needed-province test ran on, and on which band: the test is
  // only skipped for the same code on the same band within this entry.
  std::string provinceTestCode;
  int provinceTestBand = 0;
  std::string acceptedExchange;  // the exchange the province field accepted last

  bool isHomeStation = false;
  int points = 0;
  int rstSentValid = 1;
  int rstReceivedValid = 1;

  bool provinceFieldEntered = false;
  bool serialAndProvinceTogether = false;
  bool firstEsmEnter = false;
  bool editAfterCommit = false;  // the typed province was replaced by an earlier one
  std::string correctionExchange;  // the province typed then, for the editor

  std::string lastProcessedText;  // the call text the change processing handled last
  bool dupeMarkShown = false;
  bool dupeMarkFromCheck = false;
  bool bandsLineShown = false;

  std::string listInfo;       // 20 characters of the list entry, or empty
  std::string listFirstWord;  // for the #N macro, with a leading blank
};

// How a field or a step of the QSO entry goes on.
enum class EntryStep {
  kCallField,        // the callsign field, the call kept
  kCallFieldAtStart,  // the same, in overtype with the cursor at the first character
  kAdvance,          // from the callsign to the exchange fields
  kRstSent,
  kRstReceived,
  kSerial,
  kProvince,
  kGate,      // all five flags set: the first-character check, then the commit
  kNewEntry,  // the QSO is dropped, a new entry starts
  kReturn,    // back to the main loop with enteredCall deciding
};

// The main loop's own values.
struct LoggingState {
  QsoEntry qso;

  bool newDayPending = false;
  bool reloadRequested = false;  // OFFLINE: back through the contest-file reload
  bool keyerStarted = false;
  bool provinceBandChanged = false;
  bool firstPassDone = false;
  bool entryComplete = false;  // the entry passed the gate: the loop commits
  bool returnedWord = false;   // a command returned to the loop with its word
  int editQsoAfterCommit = 0;
  // The QSO logged with the station's earlier province instead of the one
  // typed: once the editor has had it, the message line names both.
  struct ReplacedProvince {
    int qso = 0;
    std::string call, earlier, typed;
  } replacedProvince;
  std::string handedOverCall;  // put into an empty callsign field once  // the QSO the editor opens at the next loop head

  int helpHintsShown = 0;  // the first six callsign fields show the hint
  int callFieldExitCode = 0;  // how the callsign field was left
  int64_t lastTickMs = 0;
  int64_t lastWinkeyPollMs = 0;
  int64_t lastClockMs = -1;
  int headerClockColumn = 20;  // the column after the header's date
  std::string shownTimeText;  // the clock as the idle tick last wrote it

  // logWindowEnd: one more than the last QSO the log window shows; Up edits
  // the QSO before it.
  int logWindowAnchor = 1;
  int logEditRow = 23;  // the row of the QSO being edited, or the entry row
  std::string lastLookedUpCall;
  int lastDistanceKm = 0;
  std::string ownPrefix;   // primary prefix of the own call's country
  std::string ownLocator;  // QM_LCTR, else the locator of the own country
  bool ownDataDerived = false;
  int qsosThisRun = 0;

  std::string randomReportText;  // with RANDOM on, the sent report of the QSO
  std::string lastSentReport;  // the default of the sent report: the last one typed
  std::minstd_rand random{20260101u};

  int summaryRefreshCountdown = 0;
  BandModeTimer bandModeTimer;
  bool provinceRefreshPending = false;
  bool inCommit = false;
  // Set by the QSO editor while a logged QSO is open in it; the field-input
  // mode flag SETDUPE uses says nothing about which QSO is being entered.
  bool editingQso = false;
};

}  // namespace logger
