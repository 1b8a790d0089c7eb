#include "logger/log/qso_record_composer.h"

#include <algorithm>

#include "contest/contest_file.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

std::string ZeroPadded(int value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string TwoDigits(int value) { return ZeroPadded(value, 2); }

std::string DefaultReportOf(std::string_view modeText) { return modeText == "SSB" ? "59" : "599"; }

constexpr int kMaxRecordPoints = 99;

// DD-MM-YY as typed at the log-date prompt becomes DDMMYY.
std::string OfflineDate(std::string_view logDate) {
  auto part = [&](size_t from) { return std::string(logDate.substr(std::min(from, logDate.size()), 2)); };
  return part(0) + part(3) + part(6);
}

}  // namespace

std::string ComposeQsoRecord(QsoRecordInputs& in, const RecordContext& ctx) {
  const int f = in.freqOffsetKhz != 0 ? in.freqOffsetKhz : in.lastFreqOffsetKhz;

  if (!in.setDupeMode && !ctx.provinceAbbreviation.empty()) in.enteredExchange = ctx.provinceAbbreviation;

  std::erase(in.enteredCall, ' ');
  if (in.enteredCall.size() < 12) in.enteredCall.resize(12, ' ');

  std::string rec = BlankRecord();
  put(rec, qso::kCallsign, in.enteredCall);

  if (in.online) {
    const platform::DateTime& t = ctx.utc;
    put(rec, qso::kQsoTime, TwoDigits(t.hour) + TwoDigits(t.minute) + TwoDigits(t.second));
    put(rec, qso::kQsoDate, TwoDigits(t.day) + TwoDigits(t.month) + TwoDigits(t.year % 100));
  } else {
    put(rec, qso::kQsoTime, in.offlineHour.substr(0, 2) + in.offlineMinute.substr(0, 2) + "00");
    put(rec, qso::kQsoDate, OfflineDate(in.offlineLogDate));
  }

  put(rec, qso::kQsoNumber, FormatQsoNumber(ctx.qsoNumber));

  if (in.reportReceived.empty()) in.reportReceived = DefaultReportOf(ctx.modeText);
  if (ctx.modeText == "SSB") in.reportReceived += ' ';
  put(rec, qso::kRstSent, in.reportSent);
  put(rec, qso::kRstReceived, in.reportReceived);

  put(rec, qso::kSerialReceived, in.serialText);

  if (in.isDupe) put(rec, qso::kDupeMark, "D");
  if (in.newProvinceMult) put(rec, qso::kProvinceMultMark, "M");
  if (in.newCountryMult) put(rec, qso::kCountryMultMark, "M");

  put(rec, qso::kCountryIndex, ZeroPadded(std::max(in.currentCountry, 0), 3));
  put(rec, qso::kBandDigit, ctx.bandDigit);
  put(rec, qso::kExchangeReceived, in.enteredExchange);
  put(rec, qso::kModeDigit, ctx.modeDigit);
  put(rec, qso::kProvinceCode, in.provinceCodeChar);
  put(rec, qso::kQsoPoints, TwoDigits(std::clamp(in.points, 0, kMaxRecordPoints)));
  PutFrequencyCode(rec, f);
  return rec;
}

void DecodeSerialText(std::string& text, int& value) {
  value = ParseQsoNumber(text);
  text = ZeroPadded(value, 3);
  if (value < 1000) text.insert(0, 1, ' ');
}

std::string ShownQsoNumber(std::string_view storedNumber) {
  std::string text(storedNumber);
  int value = 0;
  DecodeSerialText(text, value);
  return text;
}

}  // namespace logger
