#include "logger/entry/call_field_change.h"

#include <algorithm>
#include <cstdio>

#include "console/box.h"
#include "console/console_services.h"
#include "logger/log/band_select.h"
#include "logger/entry/commit_qso.h"
#include "contest/contest_file.h"
#include "refdata/country_lookup.h"
#include "refdata/locator.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "logger/entry/logging_screen.h"
#include "refdata/text_trim.h"
#include "logger/log/worked_call.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kMarkRow = 22;
constexpr int kDupeMarkCol = 18;
constexpr int kCountryMarkCol = 20;
constexpr int kProvinceMarkCol = 22;
constexpr int kBandsLineCol = 12;
constexpr int kCountryLineCol = 36;
constexpr int kWhite = 15;
constexpr int kRed = 12;
constexpr char kBlockChar = static_cast<char>(254);

struct ContinentName {
  std::string_view text;
  int index;
};
constexpr ContinentName kContinents[] = {{"EU", 1}, {"NA", 2}, {"AS", 3}, {"OC", 4}, {"SA", 5}, {"AF", 6}};

constexpr std::string_view kBandLabels[] = {"10", "15", "20", "40", "80"};

int CurrentBand(const LoggerState& st) { return st.tk.settings.bandIndex; }

void ShowHelpHint(console::Toolkit& tk, int col) {
  tk.color(tk.logColour, tk.deskColour);
  tk.printAt(25, col, "Enter ");
  tk.color(tk.qsoEntryColour, tk.deskColour);
  tk.print("HELP ");
  tk.color(tk.logColour, tk.deskColour);
  tk.print("to get help");
}

// The five bands from row 25, column 12; `alwaysBlock` marks the current band
// whatever the dupe state (the country window's form of the line).
void DrawBandsLine(LoggerState& st, bool alwaysBlock) {
  console::Toolkit& tk = st.tk;
  QsoEntry& q = st.logging.qso;
  const int workedColour = tk.deskColour == 0 ? 7 : 0;
  tk.locate(25, kBandsLineCol);
  for (int b = 1; b <= 5; ++b) {
    int colour = 7;
    if (q.workedBands[static_cast<size_t>(b)])
      colour = workedColour;
    else if (q.countryWantedOnBand[static_cast<size_t>(b)])
      colour = 14;
    tk.color(colour, tk.deskColour);
    const bool block = b == CurrentBand(st) && (alwaysBlock || q.isDupe);
    tk.print(" ");
    tk.print(block ? std::string(2, kBlockChar) : std::string(kBandLabels[b - 1]));
  }
  q.bandsLineShown = true;
}

bool WorkedOnHfBands(const QsoEntry& q) {
  for (int b = 1; b <= 5; ++b)
    if (q.workedBands[static_cast<size_t>(b)]) return true;
  return false;
}

void ClearCountryFields(QsoEntry& q) {
  q.currentCountry = 0;
  q.country = {};
  q.continentIndex = 1;
  q.belgiumFlag = false;
  q.headingText.clear();
}

// An emptied callsign field abandons the QSO's exchange: what was typed for
// the call given up must never be logged with the next one.
void StartFreshExchange(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  QsoEntry& q = st.logging.qso;
  console::FieldInputState& fi = tk.fieldInput;
  const EntryLineLayout& line = st.session.entryLine;
  q.serialText.clear();
  q.provinceCodeChar.clear();
  q.provinceName.clear();
  q.acceptedExchange.clear();
  q.provinceTestCode.clear();
  q.provinceFieldEntered = false;
  q.serialAndProvinceTogether = false;
  q.newProvinceMult = false;
  q.newProvinceIndex = 0;
  q.editAfterCommit = false;
  q.correctionExchange.clear();
  q.rstReceivedValid = 1;
  q.rstSentValid = 1;
  fi.callValid = 0;
  fi.serialValid = 0;
  fi.provinceValid = 0;
  st.session.reportSent = st.session.defaultReport;
  if (st.randomReport.randomReportOn && !st.logging.randomReportText.empty())
    st.session.reportSent = st.logging.randomReportText;
  st.session.reportSentTyped = false;
  console::BlankAt(tk, 23, line.reportSentCol, line.lineEndCol - line.reportSentCol + 1);
}

}  // namespace

void DeriveOwnCallData(LoggerState& st) {
  LoggingState& ls = st.logging;
  if (ls.ownDataDerived) return;
  ls.ownDataDerived = true;
  const std::string own = WithoutBlanks(st.contest.station.ownCall);
  CallCountry cc = LookupCallCountry(st.prefixTable, own, st.contest.status.contestType);
  CountryEntryFields f = SplitCountryEntry(st.countryTable.entry(cc.country));
  ls.ownPrefix = f.prefix;
  ls.ownLocator = std::string(TrimBlanks(st.tk.settings.ownLocator));
  if (ls.ownLocator.empty() && cc.country != 0) {
    int computed = 0;
    CalcOwnLocator(cc.country, f.latitude, f.longitude, ls.ownLocator, computed);
  }
}

void CheckDupe(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  QsoEntry& q = st.logging.qso;
  const std::string call = WithoutBlanks(tk.enteredCall);
  const char band = st.session.bandDigit.empty() ? ' ' : st.session.bandDigit[0];
  WorkedCall w = AnalyseWorkedCall(st.logTables, call, band);
  q.isDupe = w.isDupe;
  q.workedBefore = w.workedBefore;
  q.workedBands = w.workedBands;
  q.workedBandsCw = w.workedBandsCw;
  q.workedBandsSsb = w.workedBandsSsb;
  q.earlierSerial = w.earlierSerial;
  if (call.size() >= 3) {
    tk.fieldInput.earlierProvince = w.earlierProvince;
    if (w.isDupe) q.dupeProvince = w.dupeProvince;
  }
  if (q.isDupe) ShowDupeMark(st);
}

void ShowDupeMark(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  QsoEntry& q = st.logging.qso;
  const int row = tk.con.cursorRow();
  const int col = tk.con.cursorCol();
  const bool visible = tk.con.cursorVisible();
  tk.con.setCursorVisible(false);
  tk.color(kWhite, tk.deskColour);
  tk.printAt(kMarkRow, kDupeMarkCol, "Dupe ");
  tk.color(kRed, tk.deskColour);
  tk.printAt(23, CurrentEntryColumns(st).call, tk.enteredCall);
  q.dupeMarkShown = true;
  q.dupeMarkFromCheck = true;
  ShowWorkedBefore(st);
  tk.con.setCursor(row, col);
  if (visible) tk.con.setCursorVisible(true);
}

void ShowWorkedBandsLine(LoggerState& st) {
  QsoEntry& q = st.logging.qso;
  if (st.tk.enteredCall.empty() || !WorkedOnHfBands(q)) return;
  console::ResetMessageLine(st.tk);
  console::BeginScreenUpdate(st.tk);
  DrawBandsLine(st, false);
  console::EndScreenUpdate(st.tk);
}

void LookupListInfo(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  QsoEntry& q = st.logging.qso;
  if (!st.listTable.loaded) return;
  q.listInfo.clear();
  std::optional<std::string> info = FindListInfo(st.listTable, WithoutBlanks(tk.enteredCall));
  if (!info) {
    DrawStatusBar(st);
    return;
  }
  q.listInfo = *info;
  tk.color(kWhite, tk.window.windowColour);
  tk.printAt(24, kBandsLineCol, " " + q.listInfo + " ");
  std::string word(TrimLeftBlanks(q.listInfo));
  word = word.substr(0, std::max<size_t>(1, word.find(' ')));
  if (word.size() > 1 && word.back() == ',') word.pop_back();
  q.listFirstWord = " " + word;
}

void ParseCountryEntry(LoggerState& st) {
  QsoEntry& q = st.logging.qso;
  const int country = q.currentCountry;
  ClearCountryFields(q);
  q.currentCountry = country;
  if (country == 0) return;
  q.country = SplitCountryEntry(st.countryTable.entry(country));
  q.belgiumFlag = st.contest.status.contestType == ENTRANT_DX && q.country.name.find("Belgium") != std::string::npos;
  for (const ContinentName& c : kContinents)
    if (q.country.continent == c.text) q.continentIndex = c.index;
}

void LookUpCallCountry(LoggerState& st) {
  LoggingState& ls = st.logging;
  QsoEntry& q = ls.qso;
  DeriveOwnCallData(st);
  const std::string call = WithoutBlanks(st.tk.enteredCall);
  ls.lastLookedUpCall = call;
  q.currentCountry = LookupCallCountry(st.prefixTable, call, st.contest.status.contestType).country;
  if (q.currentCountry == 0) {
    ClearCountryFields(q);
    return;
  }
  ParseCountryEntry(st);
  CheckCountryMultOnBand(st);

  std::string theirs;
  int computed = 0;
  CalcOwnLocator(q.currentCountry, q.country.latitude, q.country.longitude, theirs, computed);
  std::string from = ls.ownLocator;
  int heading = kNoHeading;
  CalcBeamHeading(from, theirs, heading);
  q.headingText.clear();
  // A call without a heading has no distance either: never the previous call's.
  ls.lastDistanceKm = 0;
  if (heading != kNoHeading) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", heading);
    q.headingText = text;
    int points = 0;
    CalcVhfDistancePoints(0, from, theirs, ls.lastDistanceKm, points);
  }
  if (!ls.ownPrefix.empty() && q.country.prefix == ls.ownPrefix) q.headingText.clear();
}

void ShowCountryLine(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  QsoEntry& q = st.logging.qso;
  console::BlankAt(tk, 25, kCountryLineCol, 43);
  tk.locate(25, kCountryLineCol);
  tk.color(kWhite, tk.deskColour);
  tk.print(q.country.continent);
  tk.color(tk.qsoEntryColour, tk.deskColour);
  tk.print(" " + q.headingText + " ");
  tk.color(tk.logColour, tk.deskColour);
  const int room = 80 - (kCountryLineCol + static_cast<int>(q.country.continent.size() + q.headingText.size()) + 2);
  tk.print(q.country.name.substr(0, static_cast<size_t>(std::max(room, 0))));
}

// The super check partial window found the typed call itself as a province
// still needed on the band: row 25 names that province where the country
// line would stand.
static void ShowScpProvinceLine(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  const refdata::ProvinceTable& table = st.provinceTable;
  const int index = st.scp.typedCallProvince;
  console::BlankAt(tk, 25, kCountryLineCol, 43);
  if (index < 1 || index > table.provinceCount) return;
  const std::string name =
      static_cast<size_t>(index) < table.provinceNames.size() ? table.provinceNames[static_cast<size_t>(index)] : "";
  tk.color(kWhite, tk.deskColour);
  const std::string line = std::string(TrimBlanks(table.abbreviation(index))) + " " + name;
  tk.printAt(25, kCountryLineCol, line.substr(0, 80 - kCountryLineCol));
}

void DrawCountryWindow(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  QsoEntry& q = ls.qso;
  const std::string fieldCall = WithoutBlanks(tk.enteredCall);
  if (q.isHomeStation && st.contest.status.contestType != ENTRANT_ON) return;
  if (fieldCall.starts_with("OV") || q.isDupe) return;

  std::string shown = fieldCall.empty() ? tk.lastCall : fieldCall;
  // A new entry forgets the country of the call looked up last: F6 on the
  // empty field of the next QSO looks it up again.
  if (shown != ls.lastLookedUpCall || (q.currentCountry == 0 && !shown.empty())) {
    const std::string saved = tk.enteredCall;
    tk.enteredCall = shown;
    LookUpCallCountry(st);
    tk.enteredCall = saved;
  }

  console::BeginScreenUpdate(tk);
  std::string title;
  if (q.currentCountry != 0) {
    std::string distance = std::to_string(ls.lastDistanceKm) + " km  ";
    if (tk.settings.distanceUnit == "M") distance = std::to_string(static_cast<int>(ls.lastDistanceKm / 1.6093)) + " m  ";
    title = "  " + q.country.prefix + " - " + q.headingText + " - " + distance;
  }
  console::DrawWindowFrame(tk, {title, 1, 46, 10, 35, 7});
  const console::WindowDescriptor& w = tk.window;
  if (q.currentCountry == 0) {
    console::EndScreenUpdate(tk);
    return;
  }
  tk.color(7, w.windowColour);
  std::string name = q.country.name.substr(0, 33);
  const size_t pad = (33 - name.size()) / 2;
  tk.printAt(3, 47, std::string(pad, ' ') + name + std::string(33 - name.size() - pad, ' '));
  const std::string& flags = st.countryBandFlags.entry(q.currentCountry);
  for (int b = 1; b <= 5; ++b) {
    const int row = 3 + b;
    tk.color(7, w.windowColour);
    tk.printAt(row, 47, std::string(33, ' '));
    const bool ok = flags.size() >= static_cast<size_t>(b) && flags[static_cast<size_t>(b - 1)] == '1';
    q.countryWantedOnBand[static_cast<size_t>(b)] = !ok;
    tk.color(ok ? w.windowColour : 14, w.windowColour);
    if (ok) tk.color(7, w.windowColour);
    tk.printAt(row, 48, std::string(kBandLabels[b - 1]) + "m");
    tk.color(b == CurrentBand(st) ? kWhite : 7, w.windowColour);
    tk.printAt(row, 46 + 8, ok ? "OK" : "Wanted");
  }
  if (!ls.inCommit && !fieldCall.empty()) DrawBandsLine(st, true);
  console::EndScreenUpdate(tk);
}

void OnCallFieldChanged(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  LoggingState& ls = st.logging;
  QsoEntry& q = ls.qso;
  console::FieldInputState& fi = tk.fieldInput;
  const EntryColumns cols = CurrentEntryColumns(st);
  const std::string fieldText = tk.fieldArgs.inputText;

  tk.enteredCall = std::string(TrimRightBlanks(fieldText));
  if (!tk.enteredCall.empty()) ls.summaryRefreshCountdown = 0;

  const bool firstCharacter = !tk.enteredCall.empty() && q.lastProcessedText.empty();
  if (firstCharacter) {
    tk.color(tk.qsoEntryColour, tk.deskColour);
    tk.printAt(23, cols.reportReceived, q.reportReceived.empty() ? st.session.defaultReport : q.reportReceived);
    if (RstsAsked(st)) tk.printAt(23, cols.reportSent, st.session.reportSent);
  }
  tk.enteredCall = WithoutBlanks(tk.enteredCall);

  if (tk.enteredCall.empty()) {
    if (!q.lastProcessedText.empty()) {
      q.lastProcessedText.clear();
      console::ResetMessageLine(tk);
      DrawStatusBar(st);
      DrawProvinceWindow(st);
      fi.earlierProvince.clear();
      q.enteredExchange.clear();
      q.dupeProvince.clear();
      console::BlankAt(tk, 23, cols.province, 5);
      console::BlankAt(tk, 23, cols.reportReceived, 3);
      q.reportReceived.clear();
      if (RstsAsked(st)) {
        console::BlankAt(tk, 23, cols.reportSent, 3);
        st.session.reportSent = st.session.defaultReport;
        ls.lastSentReport = st.session.defaultReport;
      }
      StartFreshExchange(st);
      ShowHelpHint(tk, 55);
    }
    return;
  }

  if (tk.enteredCall == q.lastProcessedText) return;
  q.lastProcessedText = tk.enteredCall;
  q.isDupe = false;

  if (!fi.esmCall.empty() && fi.esmCall != tk.enteredCall) fi.esmCall = tk.enteredCall;

  q.newProvinceMult = false;
  if (q.dupeMarkShown) {
    console::ResetMessageLine(tk);
    DrawStatusBar(st);
    DrawProvinceWindow(st);
  }
  if (firstCharacter) DrawSummaryWindow(st);

  ClearCountryFields(q);
  q.newProvinceMult = false;
  const bool markWasShown = q.dupeMarkShown;
  if (q.dupeMarkShown) console::BlankAt(tk, kMarkRow, kDupeMarkCol, 5);
  if (!q.provinceFieldEntered) console::BlankAt(tk, 23, cols.province, 4);

  fi.earlierProvince.clear();
  if (q.bandsLineShown || !q.listInfo.empty()) {
    DrawStatusBar(st);
    q.bandsLineShown = false;
  }

  if (fi.keyTestMode == 0) ShowScpWindow(st, 0);

  q.dupeMarkShown = false;
  q.dupeMarkFromCheck = false;
  CheckDupe(st);
  ShowWorkedBandsLine(st);
  LookupListInfo(st);

  if (WorkedOnHfBands(q)) {
    std::string earlier = fi.earlierProvince;
    tk.color(tk.qsoEntryColour, tk.deskColour);
    tk.printAt(23, cols.province, earlier + std::string(earlier.size() < 4 ? 4 - earlier.size() : 0, ' '));
    q.enteredExchange = earlier;
    if (!q.isDupe) DrawCountryWindow(st);
  }

  // The bands line cleared row 22: the super check partial window brings the
  // mark back when it lists the dupe, and without it the mark is shown again.
  if (ScpListedDupe(st)) {
    CheckDupe(st);
  } else if (q.isDupe) {
    ShowDupeMark(st);
  } else if (markWasShown && !q.isDupe) {
    console::BlankAt(tk, kMarkRow, kDupeMarkCol, 5);
    if (!q.bandsLineShown) console::ResetMessageLine(tk);
  }

  LookUpCallCountry(st);
  TestHomeStation(st);
  // A DX entrant working a home station wants the multiplier window on its
  // prefix half when F4/F5 bring it up.
  if (q.isHomeStation && st.contest.status.contestType == ENTRANT_DX) st.sideWindows.multWindowView = 1;
  DrawCountryWindow(st);
  if (q.isHomeStation && q.enteredExchange.empty()) fi.provinceValid = 0;
  if (!q.isDupe) {
    if (st.scp.typedCallNewProvince)
      ShowScpProvinceLine(st);
    else
      ShowCountryLine(st);
  }

  if (!q.isDupe) {
    if (q.newCountryMult) {
      tk.color(kWhite, tk.deskColour);
      tk.printAt(kMarkRow, kCountryMarkCol, "C");
      q.newCountryMult = false;
    } else {
      console::BlankAt(tk, kMarkRow, kCountryMarkCol, 1);
    }
    console::BlankAt(tk, kMarkRow, kProvinceMarkCol, 1);
  }

  tk.fieldArgs.inputText = fieldText;
}

}  // namespace logger
