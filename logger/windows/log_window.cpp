#include "logger/windows/log_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "console/console_services.h"
#include "logger/beep.h"
#include "contest/contest_file.h"
#include "logger/logger_state.h"
#include "logger/log/qso_record_composer.h"
#include "logger/entry/logging_screen.h"
#include "logger/commands/window_commands.h"
#include "logger/windows/logging_hooks.h"
#include "logger/windows/window_update.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kFirstLogRow = 16;
constexpr int kLogRows = 6;
constexpr int kEntryRow = 23;

struct ScrollCode {
  int code;
  int step;
};
// Home, End, PgUp, PgDn; the edit mode's follow codes are handled apart
// because they depend on the edited QSO.
constexpr std::array<ScrollCode, 4> kScrollCodes = {{{console::kKeyHome, -50}, {console::kKeyEnd, 50}, {console::kKeyPgUp, -6}, {console::kKeyPgDn, 6}}};

constexpr std::array<std::string_view, 6> kBandTexts = {" 10m  ", " 15m  ", " 20m  ", " 40m  ", " 80m  ", "160m  "};

std::string Field(std::string_view record, const FieldSpec& f) {
  if (record.size() < static_cast<size_t>(f.col - 1)) return std::string(static_cast<size_t>(f.width), ' ');
  std::string s(record.substr(static_cast<size_t>(f.col - 1), static_cast<size_t>(f.width)));
  s.resize(static_cast<size_t>(f.width), ' ');
  return s;
}

std::string LeadingZeroBlank(std::string s) {
  if (!s.empty() && s[0] == '0') s[0] = ' ';
  return s;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void FormatLogLine(LoggerState& st, std::string_view record, char bandDigit, int row) {
  console::Toolkit& tk = st.tk;
  const bool both = RstsAsked(st);
  const int shift = both ? 4 : 0;

  if (bandDigit >= '1' && bandDigit <= '6') {
    tk.printAt(row, 1, kBandTexts[static_cast<size_t>(bandDigit - '1')]);
  } else {
    Beep(tk);
    tk.printAt(row, 1, "Band not 1 to 6");
  }
  const std::string time = Field(record, qso::kQsoTime);
  tk.printAt(row, 6, time.substr(0, 2) + ":" + time.substr(2, 2) + " ");
  tk.printAt(row, 12, ShownQsoNumber(Field(record, qso::kQsoNumber)) + "  ");
  tk.printAt(row, 18, Field(record, qso::kCallsign) + " ");
  if (both) tk.printAt(row, 31, Field(record, qso::kRstSent));
  tk.printAt(row, 31 + shift, Field(record, qso::kRstReceived) + "  ");

  std::string serial = Field(record, qso::kSerialReceived);
  if (AllDigits(serial)) serial = std::stoi(serial) == 0 ? std::string(4, ' ') : LeadingZeroBlank(serial);
  tk.printAt(row, 35 + shift, serial + " ");
  // The province is printed with the byte after it, which the points then
  // cover.
  tk.printAt(row, 40 + shift, Field(record, qso::kExchangeReceived) + Field(record, qso::kFrequencyHigh));

  const bool dupe = Field(record, qso::kDupeMark) == "D";
  const bool provinceMult = Field(record, qso::kProvinceMultMark) == "M";
  const bool countryMult = Field(record, qso::kCountryMultMark) == "M";
  tk.printAt(row, 43 + shift, dupe ? std::string(" 0") : LeadingZeroBlank(Field(record, qso::kQsoPoints)));

  std::string marks = "     ";
  if (dupe) marks = "Dupe ";
  if (provinceMult || countryMult) marks = "M    ";
  if (st.contest.status.contestType == ENTRANT_DX) {
    if (provinceMult) marks = "P   ";
    if (countryMult) marks = "  C  ";
    if (provinceMult && countryMult) marks = "P C  ";
  }
  tk.printAt(row, 46 + shift, marks);
}

void DrawLogWindow(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  console::FieldArgs& f = tk.fieldArgs;
  int& end = st.logging.logWindowAnchor;
  int& current = tk.fieldInput.currentQsoIndex;

  const int code = f.inputKeyCode;
  for (const ScrollCode& s : kScrollCodes)
    if (s.code == code) end += s.step;
  if (code == 66 && end - 1 < current) end += 6;
  if (code == 67 && end - 6 > current) end -= 6;
  if (code == 111) end = current + 4;
  if (code != 55) f.inputKeyCode = 0;
  end = std::min(std::max(end, 7), st.nextQsoNumber);
  if (current < 1) current = 1;

  const WindowUpdate update(tk);
  tk.color(tk.logColour, tk.deskColour);
  st.logging.logEditRow = kEntryRow;
  for (int i = 1; i <= kLogRows; ++i) {
    const int row = kFirstLogRow - 1 + i;
    const int number = end - 7 + i;
    if (number < 1 || number >= st.nextQsoNumber || static_cast<size_t>(number) >= st.logTables.qsoTable.size()) {
      tk.printAt(row, 1, std::string(48, ' '));
      continue;
    }
    const std::string& record = st.logTables.qsoTable[static_cast<size_t>(number)];
    const int shownNumber = ParseQsoNumber(Field(record, qso::kQsoNumber));
    if (tk.fieldInput.setDupeMode == 1 && shownNumber == current) st.logging.logEditRow = row;
    FormatLogLine(st, record, Field(record, qso::kBandDigit)[0], row);
  }
  tk.color(tk.fieldArgs.inputForeColour, tk.fieldArgs.inputBackColour);
}

void ScrollLogWindow(LoggerState& st, int keyCode) {
  st.tk.fieldArgs.inputKeyCode = keyCode;
  DrawLogWindow(st);
}

}  // namespace logger
