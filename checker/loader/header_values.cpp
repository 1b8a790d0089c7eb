/*
 * Cuts the fixed columns of the first twelve records into a HeaderValues and derives the contest
 * flags from it. ReadHeaderValues has to run first, because HeaderWordsOf and SetHeaderFlags work
 * only from the values it returns. Records and columns that are absent come out as blanks or empty
 * texts, so a truncated header needs no check of its own.
 */
#include "checker/loader/header_values.h"

#include <array>
#include <string_view>

#include "checker/checker_text.h"
#include "checker/loader/record_layout.h"

namespace checker {

namespace {

// Type-10 contest words of record 7 that leave the fourth address line empty.
constexpr std::array<std::string_view, 5> kWordsWithoutFourthAddress = {"DARCXMAS", "ARRL10", "ARRL", "PORTUGAL",
                                                                        "JTDX"};

std::string Columns(const std::string& record, int col, int width) { return GetColumns(record, col, width); }
std::string Trimmed(const std::string& record, int col, int width) {
  return std::string(Trim(Columns(record, col, width)));
}
char Column(const std::string& record, int col) {
  std::string c = Columns(record, col, 1);
  return c.empty() ? ' ' : c[0];
}

}  // namespace

std::string HeaderRecordText(std::string record) {
  // The caret sits at index 53. A longer record is changed at the same place, a shorter one is
  // returned as it came.
  if (record.size() >= static_cast<size_t>(kShortRecordLength) && record[kShortRecordLength - 1] == '^') {
    record[kShortRecordLength - 1] = ' ';
  }
  return record;
}

HeaderValues ReadHeaderValues(const std::vector<std::string>& records, const StationData& configured) {
  auto rec = [&](int n) -> std::string {
    return n <= static_cast<int>(records.size()) ? HeaderRecordText(records[static_cast<size_t>(n - 1)])
                                                 : std::string();
  };
  HeaderValues h;
  std::string r1 = rec(1);
  h.contestType = NumericValue(Trim(Columns(r1, 1, 4)));
  h.fileVersionText = Trimmed(r1, 49, 6);

  std::string r2 = rec(2);
  h.stationCall = Trimmed(r2, 1, 12);
  h.contestIdCode = Trimmed(r2, 47, 8);

  std::string r3 = rec(3);
  h.headerName = Trimmed(r3, 1, 30);
  if (h.headerName.empty()) h.headerName = configured.name;
  h.logSerialReceived = Column(r3, 54);

  h.askMixedMode = Column(rec(4), 54);
  h.contestWord7 = Trimmed(rec(7), 1, 30);
  h.contestWord8 = Trimmed(rec(8), 1, 30);
  for (int line = 1; line <= 5; ++line) {
    std::string& address = h.headerAddress[static_cast<size_t>(line - 1)];
    address = Trimmed(rec(3 + line), 1, 30);
    if (address.empty()) address = configured.address[static_cast<size_t>(line - 1)];
  }
  // This has to follow the loop above: cleared earlier, the fourth line would be filled again from
  // the configured address.
  if (h.contestType == kTypeAreaCountryContest) {
    for (std::string_view word : kWordsWithoutFourthAddress) {
      if (h.contestWord7 == word) h.headerAddress[3].clear();
    }
  }

  std::string r9 = rec(9);
  h.stationMode = Trimmed(r9, 1, 18);
  h.headerFixedExchange = Trimmed(r9, 19, 6);
  h.ownExchange = Trimmed(rec(10), 1, 18);

  std::string r11 = rec(11);
  h.extraExchange = std::string(TrimRight(Columns(r11, 1, 18)));
  h.extraExchangeValue = h.contestType == kTypeArrlDxDx ? 0 : NumericValue(h.extraExchange);
  if (h.contestType == kTypeSprint) {
    h.sprintExchange = h.extraExchange;
    // The resize also cuts, so an exchange of 14 to 18 characters loses its tail.
    h.sprintExchange.resize(13, ' ');
  }

  std::string r12 = rec(12);
  h.contestWord12 = std::string(TrimRight(Columns(r12, 1, 14)));
  h.multipliersOnceMark = Column(r12, 15);
  return h;
}

HeaderWords HeaderWordsOf(const HeaderValues& header) {
  HeaderWords w;
  w.contestType = header.contestType;
  w.stationCall = header.stationCall;
  w.contestIdCode = header.contestIdCode;
  w.word7 = header.contestWord7;
  w.word8 = header.contestWord8;
  w.letter10 = header.ownExchange;
  w.letter11 = Trim(header.extraExchange);
  w.word12 = header.contestWord12;
  return w;
}

void SetHeaderFlags(const HeaderValues& header, ContestFlags& flags) {
  ApplyFlagRules(HeaderWordsOf(header), flags);
  // A 0 here makes AccountRecord double the points on bands 1 and 6, and FinishTotals report a
  // multiplier total of 1.
  if (header.contestType == kTypeCwFieldDay) flags.fieldDayMultipliers = header.ownExchange == "R" ? 0 : 1;
  if (header.contestType == kTypeSsbFieldDay) flags.fieldDayMultipliers = 1;
  switch (header.multipliersOnceMark) {
    case 'O': flags.multipliersOnce = 1; break;
    case 'B': flags.multipliersOnce = 0; break;
    // Any other character, including the blank of an absent record 12, gives -1, which keeps "not
    // stated" apart from the explicit 0 of "B".
    default: flags.multipliersOnce = -1; break;
  }
}

}  // namespace checker
