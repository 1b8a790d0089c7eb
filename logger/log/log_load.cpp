#include "logger/log/log_load.h"

#include "console/basic_text.h"
#include "console/console_services.h"
#include "console/program_end.h"
#include "logger/log/band_select.h"
#include "contest/contest_file.h"
#include "logger/entry/entry_line_layout.h"
#include "logger/log/log_indexes.h"
#include "logger/logger_state.h"
#include "logger/log/port_hooks.h"
#include "logger/log/qso_limit.h"
#include "contest/utc_time.h"
#include "platform/files.h"
#include "logger/log/contest_file_access.h"
#include "logger/shared_names.h"

namespace logger {

namespace {

constexpr int kProgressEvery = 20;
constexpr int32_t kSecondsPerYear = 365 * secondsPerDay;

// The next line of `rest` without its line end; `rest` moves past it.
std::string_view NextLine(std::string_view& rest) {
  size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool IsMark(std::string_view record, const FieldSpec& field, char mark) {
  std::string_view v = get(record, field);
  return !v.empty() && v[0] == mark;
}

int BandOfRecord(std::string_view record) {
  std::string_view v = get(record, qso::kBandDigit);
  return v.size() == 1 && v[0] >= '1' && v[0] <= '6' ? v[0] - '0' : 0;
}

struct ModeRule {
  std::string_view modeText;
  std::string_view defaultReport;
  std::string_view modeDigit;
};
constexpr ModeRule kModeRules[] = {{"SSB", "59", "1"}, {"CW", "599", "0"}};

// What the operator sees during the load at start-up.
class ScreenLoadObserver : public LoadObserver {
 public:
  explicit ScreenLoadObserver(LoggerState& st) : st_(st) {}

  void longLine(int lineNumber, int length) override {
    console::Toolkit& tk = st_.tk;
    st_.session.editsLocked = true;
    console::ShowMessage(tk, "QSO Record" + console::StandaloneNumber(lineNumber) + "has an invalid character count -" +
                              console::StandaloneNumber(length));
    tk.pause(4000);
    console::ResetMessageLine(tk);
    tk.printAt(25, 2, "You may continue logging, but edits are not permitted.");
    tk.pause(5000);
  }

  void outOfSequence() override { WarnQsoOutOfSequence(st_); }

  void progress(int recordsLoaded) override {
    console::Toolkit& tk = st_.tk;
    tk.printAt(tk.window.boxTop + 6, tk.window.boxLeft + 29, console::StandaloneNumber(recordsLoaded));
  }

 private:
  LoggerState& st_;
};

}  // namespace

std::string_view SkipLines(std::string_view bytes, int count) {
  for (int i = 0; i < count && !bytes.empty(); ++i) NextLine(bytes);
  return bytes;
}

namespace {

LoadOutcome LoadLines(std::string_view rest, LoadTargets t, LoadObserver& observer, std::string_view& lastRecord) {
  LoadOutcome out;
  LogTables& log = t.log;
  bool warnedSequence = false;
  int lineCounter = 0;
  while (!rest.empty()) {
    std::string_view line = NextLine(rest);
    ++lineCounter;
    if (line.size() > static_cast<size_t>(kRecordTextLength)) {
      if (!out.longLineCut) observer.longLine(lineCounter, static_cast<int>(line.size()));
      out.longLineCut = true;
      line = line.substr(0, kRecordTextLength);
    } else if (line.size() < static_cast<size_t>(kRecordTextLength)) {
      out.stop = LoadStop::kShortLine;
      out.lineNumber = lineCounter;
      out.length = static_cast<int>(line.size());
      return out;
    }
    if (lineCounter > MAX_QSOS) {
      out.stop = LoadStop::kQsoLimit;
      out.lineNumber = lineCounter;
      return out;
    }

    const std::string_view record = line;
    lastRecord = record;
    const bool dupe = IsMark(record, qso::kDupeMark, 'D');
    const bool provinceMult = IsMark(record, qso::kProvinceMultMark, 'M');
    const bool countryMult = IsMark(record, qso::kCountryMultMark, 'M');
    const int points = static_cast<int>(GetNumber(record, qso::kQsoPoints));
    const int marks = (provinceMult ? 1 : 0) + (countryMult ? 1 : 0);

    const int n = ++log.totalQsos;
    if (ParseQsoNumber(get(record, qso::kQsoNumber)) != n && !warnedSequence) {
      warnedSequence = true;
      observer.outOfSequence();
    }

    if (dupe) {
      ++log.totalDupes;
    } else {
      log.totalPoints += points;
    }
    log.totalMults += marks;

    const int band = BandOfRecord(record);
    std::string_view provinceCode = get(record, qso::kProvinceCode);
    const int province = provinceCode.empty() ? 0 : static_cast<unsigned char>(provinceCode[0]) - 40;
    const int country = static_cast<int>(GetNumber(record, qso::kCountryIndex));

    if (!IsLogBand(band)) {
      out.stop = LoadStop::kBadBand;
      out.lineNumber = lineCounter;
      return out;
    }
    BandTally& tally = log.bandTally(band);
    ++tally.qsos;
    tally.mults += marks;
    if (dupe) {
      ++tally.dupes;
    } else {
      tally.points += points;
    }

    if (provinceMult) SetProvinceBandFlag(t.provinces, province, band);
    if (countryMult) {
      if (country < 0 || country > t.countryCount) {
        out.stop = LoadStop::kUnknownCountry;
        out.lineNumber = lineCounter;
        out.countryIndex = country;
        return out;
      }
      SetCountryBandFlag(t.countryFlags, country, band);
    }

    // The lists take the record's position, which is also what every later
    // append uses; a number in the record that is out of sequence or no
    // number at all cannot put a QSO into a list twice or at 0.
    if (province > 0 && HasProvinceList(band, province)) AppendQsoNumber(log.provinceQsoList(band, province), n);
    if (HasCountryList(band, country)) AppendQsoNumber(log.countryQsoList(band, country), n);

    if (n % kProgressEvery == 0) observer.progress(n);

    IndexLoggedQso(log, n, record);
  }
  return out;
}

}  // namespace

LoadOutcome LoadQsoLines(std::string_view qsoLines, LoadTargets targets, LoadObserver& observer) {
  std::string_view lastRecord;
  LoadOutcome out = LoadLines(qsoLines, targets, observer, lastRecord);
  // Whatever stopped the load, the call of the last record taken is the last
  // call handled.
  out.lastCall = Trim(get(lastRecord, qso::kCallsign));
  return out;
}

void WarnQsoOutOfSequence(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  for (int row = 20; row <= 24; ++row) tk.printAt(row, 1, std::string(80, ' '));
  tk.printAt(20, 1, " This file has been edited by another program - some QSOs are out of sequence.");
  tk.printAt(22, 1,
             " You may continue to log additional QSOs, but do not try to edit earlier QSOs."
             " If you do, you could corrupt your log file.");
  tk.pause(2000);
}

void LoadQsoRecords(LoggerState& st, std::string_view qsoLines) {
  console::Toolkit& tk = st.tk;
  ScreenLoadObserver observer(st);
  LoadOutcome out = LoadQsoLines(
      qsoLines, LoadTargets{st.logTables, st.countryBandFlags, st.provinceTable, st.countryTable.count}, observer);
  if (out.longLineCut) st.session.editsLocked = true;
  tk.lastCall = out.lastCall;

  switch (out.stop) {
    case LoadStop::kEndOfFile: return;
    case LoadStop::kShortLine:
    {
      const std::string text = " Error loading QSO" + console::JoinedNumber(out.lineNumber) + "   Length is" +
                               console::JoinedNumber(out.length) + " - it should be" +
                               console::JoinedNumber(kRecordTextLength);
      console::ShowMessage(tk, text);
      console::EndProgramWithError(tk, text, 10000);
    }
    case LoadStop::kQsoLimit:
      st.nextQsoNumber = MAX_QSOS + 1;
      CheckQsoLimit(st);
      console::EndProgram(tk, 0);
    case LoadStop::kBadBand:
      console::DoubleBeep(tk);
      console::ShowMessage(tk, " Invalid Band No. when loading QSO" + console::JoinedNumber(out.lineNumber));
      tk.pause(3000);
      if (tk.shutDown) tk.shutDown();
      console::EndProgram(tk, 1);
    case LoadStop::kUnknownCountry: {
      const std::string text = "Country reference number " + console::JoinedNumber(out.countryIndex) + " from QSO" +
                               console::JoinedNumber(out.lineNumber) + " not present in the .CTY file";
      tk.con.clear(tk.con.attribute());
      tk.printAt(12, 1, text);
      tk.printAt(14, 1, "Press any key to exit ");
      tk.locate(23, 1);
      console::EndProgramWithError(tk, text);
    }
  }
}

void ReloadContestFile(LoggerState& st) {
  console::Toolkit& tk = st.tk;
  ContestFileState& cf = st.contest;
  LogSession& session = st.session;

  session.mainLoopFirstPass = false;

  if (!session.offAirCounted && !cf.newFile) {
    int32_t gap = ReadUtcDateTime(tk.clock).seconds - cf.status.saveStamp;
    // A save in the old year and a start in the new one: the count of the
    // year started again in between.
    if (gap < 0) gap += kSecondsPerYear;
    cf.status.offAirSeconds += gap;
  }
  session.offAirCounted = true;

  if (cf.newFile) console::ShowDialogBackdrop(tk);

  if (tk.settings.onlineMode == 0) return;

  SelectBand(st);

  st.modeText = cf.station.stationMode;
  const ModeRule* mode = nullptr;
  for (const ModeRule& m : kModeRules)
    if (st.modeText == m.modeText) mode = &m;
  if (mode) {
    session.defaultReport = std::string(mode->defaultReport);
    session.modeDigit = std::string(mode->modeDigit);
  } else {
    console::DoubleBeep(tk);
  }
  session.reportSent = session.defaultReport;

  OpenConfiguredPorts(st);
  console::ShowDialogBackdrop(tk);
  // Shown over the box, so that it stays in view while the log loads.
  if (!mode) console::ShowMessage(tk, "300 - CHECK MODE");

  if (!cf.logLoaded) {
    tk.color(15, tk.window.windowColour);
    tk.printAt(11, 22, "Please wait - loading QSO        ");
    std::string bytes = platform::ReadWholeFile(cf.contestFilePath).value_or("");
    std::string_view header = bytes;
    for (int r = 1; r <= kHeaderRecordCount; ++r) {
      std::string_view line = NextLine(header);
      if (r == kFirstStationRecord) cf.station.ownCall = Trim(get(UnmarkHeaderRecord(line), StationRecordField(r)));
    }
    LoadQsoRecords(st, header);
    st.nextQsoNumber = st.logTables.totalQsos + 1;
    tk.pause(50);
    cf.logLoaded = true;
  }

  SetEntryLineLayout(st);
}

}  // namespace logger
