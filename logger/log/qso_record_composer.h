// Composing the 54-character record of a committed QSO from the entry fields,
// and appending it: the record goes to the contest file as one flushed line,
// then into the in-memory log and its call indexes.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"

namespace logger {

struct LoggerState;

// What the QSO entry hands to the composer.
struct QsoRecordInputs {
  std::string enteredCall;
  std::string reportSent;
  std::string reportReceived;  // empty: the mode's default report
  std::string serialText;
  std::string enteredExchange;
  std::string provinceCodeChar;  // the character 40 + province index, or empty
  int currentCountry = 0;
  bool isDupe = false;
  bool newProvinceMult = false;
  bool newCountryMult = false;
  int points = 0;
  int freqOffsetKhz = 0;      // kHz above the band edge; 0 when not known
  int lastFreqOffsetKhz = 0;  // the last one known in the run
  bool online = true;
  std::string offlineHour;     // HH, offline entry
  std::string offlineMinute;   // MM
  std::string offlineLogDate;  // DD-MM-YY
  bool setDupeMode = false;
};

// The values the record takes from the run rather than from the entry.
struct RecordContext {
  std::string_view modeText;   // "CW" or "SSB", for the report rule
  std::string_view modeDigit;  // as set when the log was loaded
  std::string_view bandDigit;
  int qsoNumber = 0;
  platform::DateTime utc;
  // The province's abbreviation when the exchange is to become it; empty
  // leaves the typed exchange.
  std::string provinceAbbreviation;
};

// The record. As the entry would see it afterwards, `in.enteredCall` is left
// without blanks and padded to 12, and `in.enteredExchange` holds what the
// record holds.
std::string ComposeQsoRecord(QsoRecordInputs& in, const RecordContext& ctx);

// The exchange a province code stands for: the abbreviation of province
// (code - 40) of the multiplier file; empty for a code outside the table.
std::string ProvinceAbbreviationOfCode(const LoggerState& st, std::string_view provinceCodeChar);

// Composes the record of QSO totalQsos (already counting it), writes it to
// the contest file and, once it is on disk, adds it to the in-memory log and
// the call indexes. False, with the in-memory log untouched and the operator
// told, when the write failed: the QSO is then not logged.
bool AppendQsoRecord(LoggerState& st, QsoRecordInputs& in);

// A QSO number in display form: letters count tens of thousands (A123 is
// 10123); values below 1000 are shown as a blank and three digits.
void DecodeSerialText(std::string& text, int& value);
// A stored QSO number ("0045", "A051") as the entry line and the log window
// show it (" 045", "10051").
std::string ShownQsoNumber(std::string_view storedNumber);

}  // namespace logger
