#include "checker/reports/print_file.h"

#include <array>
#include <string_view>

#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "checker/reports/qso_values.h"
#include "checker/reports/report_io.h"
#include "checker/reports/report_text.h"
#include "console/basic_text.h"
#include "refdata/country_file.h"

namespace checker {

namespace {

constexpr size_t kQsoLineWidth = 86;
constexpr size_t kTitleWidth = 80;
constexpr int kLinesPerBlock = 10;
constexpr std::array<std::string_view, kBands + 1> kMegahertz = {"   ", " 28", " 21", " 14", "  7", "3.5", "1.8"};
constexpr std::array<std::string_view, kBands + 1> kBandMetres = {"", "10", "15", "20", "40", "80", "160"};

bool TypeIn(int type, std::initializer_list<int> types) {
  for (int t : types) {
    if (t == type) return true;
  }
  return false;
}

std::string_view ModeText(std::string_view digit) {
  if (digit == "0") return " CW";
  if (digit == "1") return "SSB";
  if (digit == "2") return " FM";
  if (digit == "3") return "RTY";
  return "   ";
}

// A leading "0" of a number field shows as a blank.
std::string LeadingZeroBlank(std::string text) {
  if (!text.empty() && text[0] == '0') text[0] = ' ';
  return text;
}

bool DigitsAndBlanks(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && (c < '0' || c > '9')) return false;
  }
  return true;
}

char Record12Letter(const LoadedLog& log) {
  std::string_view word = Trim(log.header.contestWord12);
  return word.empty() ? ' ' : word.front();
}

std::string SentText(const LoadedLog& log, const PrintSettings& s, std::string_view record) {
  const int type = log.header.contestType;
  std::string sent;
  if (type >= kTypeArrlDxWve && type <= kTypeIaruHf) {
    sent = std::string(TrimRight(log.header.ownExchange));
  } else if (type == kTypeCq160) {
    sent = " " + log.ownState;
  } else {
    char letter = Record12Letter(log);
    bool number = TypeIn(type, {kTypeCqWpx, kTypeCwFieldDay, kTypeSsbFieldDay}) || (type == kTypeNoMultContest && std::string_view("ACGF").find(letter) != std::string_view::npos) ||
                  s.serialSent;
    if (type == kTypeNoMultContest && letter == 'L') {
      sent.clear();
    } else if (number) {
      sent = LeadingZeroBlank(PadRight(GetField(log.layout, record, QsoField::QsoNumber), 4));
    } else {
      sent = "    ";
    }
  }
  if (!s.otherDataSent.empty()) sent += " " + s.otherDataSent;
  return sent;
}

std::string ReceivedText(const LoadedLog& log, std::string_view record) {
  const int type = log.header.contestType;
  const RecordLayout& l = log.layout;
  if (type == kTypeArrlDxWve || type == kTypeCq160) return ExchangeText(l, record, 4);
  if (type >= kTypeArrlDxDx && type <= kTypeIaruHf) return ExchangeText(l, record, 2);
  std::string serial = GetField(l, record, QsoField::SerialReceived);
  bool numeric = DigitsAndBlanks(serial) && !Trim(serial).empty();
  if ((type == kTypeZqaHome || type == kTypeZqaDx) && numeric) return ExchangeText(l, record, 2);
  if (!DigitsAndBlanks(serial)) return serial;
  if (NumericValue(serial) == 0) return "    ";
  return LeadingZeroBlank(serial);
}

std::string PrimaryPrefix(const CheckerCountryTables& countries, std::string_view countryText) {
  const std::string& entry = countries.countryTable.entry(NumericValue(countryText));
  if (entry.empty()) return "     ";
  return PadRight(refdata::SplitCountryEntry(entry).prefix.substr(0, 5), 5);
}

int PointsOf(const LoadedLog& log, std::string_view record) {
  if (GetField(log.layout, record, QsoField::DupeMark) == "D") return 0;
  if (log.flags.has(ContestKind::STEW_PERRY)) return NumericValue(ExchangeText(log.layout, record, 5));
  return NumericValue(GetField(log.layout, record, QsoField::Points));
}

struct PageCounts {
  long long points = 0;
  long long area = 0;
  long long country = 0;
};

int OtherWidth(const PrintSettings& s) {
  return s.otherDataSent.empty() ? 0 : static_cast<int>(s.otherDataSent.size()) + 1;
}

void AppendSubtotal(ReportText& out, const LoadedLog& log, const PrintSettings& s, const PageCounts& c) {
  const int type = log.header.contestType;
  const int o = OtherWidth(s);
  out.line();
  if (type == kTypeSprint) return;
  ColumnLine line(kTitleWidth);
  line.numberEndingAt(68 + o, c.points);
  if (!TypeIn(type, {kTypeArrlDxWve, kTypeCqWpx, kTypeCwFieldDay, kTypeSsbFieldDay, kTypeCountryContest, kTypeNoMultContest, kTypeCommonwealth, kTypeZqaHome})) {
    line.numberEndingAt(TypeIn(type, {kTypeAreaContest, kTypeAreaCountryContest}) ? 67 + o : 59 + o, c.area);
  }
  // The country count ends under the country column of the QSO lines, which
  // moves right with the other data sent as every column after it does.
  bool fieldDayWithMults = type == kTypeCwFieldDay && log.flags.fieldDayMultipliers != 0;
  if (TypeIn(type, {kTypeArrlDxWve, kTypeCqWw, kTypeCq160, kTypeCqWpx, kTypeSsbFieldDay, kTypeCountryContest, kTypeCommonwealth, kTypeZqaHome, kTypeZqaDx}) || fieldDayWithMults) {
    line.numberEndingAt(63 + o, c.country);
  } else if (type == kTypeAreaCountryContest) {
    line.numberEndingAt(63 + o, c.area + c.country);
  }
  out.line(line.trimmed());
}

void AppendPageHeader(ReportText& out, const LoadedLog& log, const PrintSettings& s, int page, int pageTotal) {
  const int type = log.header.contestType;
  const int o = OtherWidth(s);
  if (page > 1) out.line("\f");
  ColumnLine title(kTitleWidth);
  std::string bandText =
      s.band == 0 ? std::string("All Bands") : std::string(kBandMetres[static_cast<size_t>(s.band)]) + " Metres";
  title.at(1, "Call :")
      .at(8, PadRight(log.header.stationCall, 12))
      .at(22, PadRight(PrintContestTitle(log), 13))
      .at(36, PadRight(bandText, 10))
      .at(56, "Page")
      .at(61, std::to_string(page))
      .at(64, "of")
      .at(67, std::to_string(pageTotal));
  out.line(title.trimmed());
  out.emptyLines(2);
  ColumnLine heading(kQsoLineWidth);
  heading.at(3, "Date").at(12, "GMT").at(18, "MHz").at(27, "Station").at(40, "Sent");
  if (type == kTypeSprint) {
    heading.at(59 + o, "Rcvd").at(77 + o, "Pts");
  } else {
    heading.at(49 + o, "Rcvd").at(TypeIn(type, {kTypeAreaContest, kTypeAreaCountryContest}) ? 61 + o : 58 + o, type == kTypeCommonwealth ? "Bonus" : "Mults").at(67 + o, "Pts");
  }
  out.line(heading.trimmed());
  out.line();
}

}  // namespace

std::string PrintContestTitle(const LoadedLog& log) {
  switch (log.header.contestType) {
    case kTypeArrlDxWve:
    case kTypeArrlDxDx: return "ARRL DX";
    case kTypeCqWw: return log.flags.has(ContestKind::JIDX) ? "JIDX" : "CQ WW";
    case kTypeIaruHf: return "IARU HF";
    case kTypeAreaContest: return log.header.contestWord12;
    case kTypeCq160: return "CQ 160m";
    case kTypeCqWpx: return "CQ WPX";
    case kTypeCwFieldDay: return "CW Field Day";
    case kTypeSsbFieldDay: return "SSB Field Day";
    case kTypeSprint: return "Sprint";
    case kTypeCommonwealth: return "Commonwealth";
    case kTypeZqaHome:
    case kTypeZqaDx: return "ZQA Contest";
    default: return "    ";
  }
}

std::string PrintQsoLine(const LoadedLog& log, const CheckerCountryTables& countries, const PrintSettings& s,
                         std::string_view record) {
  const int type = log.header.contestType;
  const RecordLayout& l = log.layout;
  const int o = OtherWidth(s);
  ColumnLine line(kQsoLineWidth);
  std::string date = PadRight(GetField(l, record, QsoField::Date), 6);
  line.at(1, date.substr(0, 2) + "-" + std::string(MonthName(NumericValue(date.substr(2, 2)))) + "-" + date.substr(4, 2));
  line.at(12, GetField(l, record, QsoField::Time).substr(0, 4));
  int band = NumericValue(GetField(l, record, QsoField::BandDigit));
  line.at(18, band >= 1 && band <= kBands ? kMegahertz[static_cast<size_t>(band)] : kMegahertz[0]);
  line.at(22, ModeText(GetField(l, record, QsoField::ModeDigit)));
  line.at(27, GetField(l, record, QsoField::Call));
  if (type == kTypeSprint) {
    line.at(40, GetField(l, record, QsoField::QsoNumber).substr(1, 3));
    line.at(44, PadRight(log.header.sprintExchange, 13).substr(0, 13));
    line.at(58 + o, GetField(l, record, QsoField::SerialReceived));
    line.at(63 + o, GetColumns(record, 31, 13));
  } else {
    line.at(40, GetField(l, record, QsoField::RstSent));
    line.at(43, SentText(log, s, record));
    line.at(49 + o, GetField(l, record, QsoField::RstReceived));
    if (type == kTypeNoMultContest) {
      line.at(53 + o, GetColumns(record, 33, 14));
    } else {
      line.at(52 + o, ReceivedText(log, record).substr(0, 6));
      if (type == kTypeAreaContest || type == kTypeAreaCountryContest) line.at(57 + o, ExchangeText(l, record, 4));
      if (type == kTypeCommonwealth) line.at(57 + o, ExchangeText(l, record, 2));
    }
  }
  if (GetField(l, record, QsoField::AreaMark) == "M") {
    std::string area = ExchangeText(l, record, 4);
    area = area.substr(0, area.find(' '));
    line.at(TypeIn(type, {kTypeAreaContest, kTypeAreaCountryContest}) ? 62 + o : 58 + o, area);
  }
  if (GetField(l, record, QsoField::CountryMark) == "M") {
    std::string prefix = type == kTypeCqWpx ? PadRight(ExchangeText(l, record, 10).substr(0, 5), 5)
                                   : PrimaryPrefix(countries, GetField(l, record, QsoField::CountryIndex));
    if (type > kTypeSsbFieldDay) prefix = prefix.substr(0, 3);
    line.at(62 + o, prefix);
  }
  const bool dupe = GetField(l, record, QsoField::DupeMark) == "D";
  const int pointsCol = type == kTypeSprint ? 77 + o : 67 + o;
  line.at(pointsCol, dupe ? std::string(" 0") : LeadingZeroBlank(GetField(l, record, QsoField::Points)));
  if (dupe) line.at(pointsCol + 3, "Dupe");
  if (type == kTypeZqaDx) {
    std::string& raw = line.raw();
    size_t at = static_cast<size_t>(57 + o);
    raw[at + 2] = raw[at + 1];
    raw[at + 1] = raw[at];
    raw[at] = ' ';
  }
  return line.trimmed();
}

std::string ComposePrintFile(const LoadedLog& log, const CheckerCountryTables& countries, const PrintSettings& s,
                             const std::vector<std::string>& records) {
  const CheckerTotals& t = log.totals;
  int count = s.band == 0 ? t.recordsCounted
                          : t.validQsos[static_cast<size_t>(s.band)].all + t.dupes[static_cast<size_t>(s.band)].all;
  int pageTotal = count / kPrintLinesPerPage + (count % kPrintLinesPerPage != 0 ? 1 : 0);
  ReportText out;
  out.reserve(records.size() * 80 + 4096);
  PageCounts page, grand;
  int linesLeft = 0;
  int pageNumber = 0;
  int pageLine = 0;
  size_t taken = 0;
  for (const std::string& record : records) {
    if (++taken > static_cast<size_t>(kMaxQsos)) break;
    if (s.band != 0 && NumericValue(GetField(log.layout, record, QsoField::BandDigit)) != s.band) continue;
    if (--linesLeft < 0) {
      if (pageNumber > 0 && page.points > 0) AppendSubtotal(out, log, s, page);
      AppendPageHeader(out, log, s, ++pageNumber, pageTotal);
      page = {};
      pageLine = 0;
      linesLeft = kPrintLinesPerPage - 1;
    }
    out.line(PrintQsoLine(log, countries, s, record));
    if (++pageLine % kLinesPerBlock == 0) out.line(" ");
    int points = PointsOf(log, record);
    int area = GetField(log.layout, record, QsoField::AreaMark) == "M" ? 1 : 0;
    int country = GetField(log.layout, record, QsoField::CountryMark) == "M" ? 1 : 0;
    page.points += points;
    page.area += area;
    page.country += country;
    grand.points += points;
    grand.area += area;
    grand.country += country;
  }
  AppendSubtotal(out, log, s, page);
  AppendSubtotal(out, log, s, grand);
  return out.take();
}

void WritePrintFile(CheckerState& state) {
  if (state.log.qsoCount == 0) {
    ReportNoQsos(state);
    return;
  }
  console::Toolkit& tk = state.tk;
  const int type = state.log.header.contestType;
  PrintSettings s;
  if (!AskYesNo(state, "All Bands Y/N ")) {
    for (;;) {
      std::string metres(Trim(AskOnMessageLine(state, "Band (Metres) ", "I", 1, 3)));
      for (int b = 1; b <= kBands; ++b) {
        if (metres == kBandMetres[static_cast<size_t>(b)]) s.band = b;
      }
      if (s.band != 0) break;
      Beep(state);
    }
  }
  if (type == kTypeAreaContest || type == kTypeCountryContest || type == kTypeAreaCountryContest || type >= 13) {
    const int wc = tk.window.windowColour;
    auto clearRow = [&] {
      tk.color(15, wc);
      WindowPrintAt(state, 18, 4, std::string(60, ' '));
    };
    clearRow();
    tk.pause(500);
    for (;;) {
      std::string answer = AskAt(state, 18, 4, "Include Serial Sent in LOG Y/N ", "A", 1, 1);
      if (answer == "Y" || answer == "N") {
        s.serialSent = answer == "Y";
        break;
      }
    }
    clearRow();
    s.otherDataSent = std::string(Trim(AskAt(state, 18, 4, "Other Data Sent ", "N", 0, 4)));
    clearRow();
  }
  std::optional<std::vector<std::string>> records = ReadQsoRecords(state);
  if (!records) {
    ReportContestFileUnreadable(state);
    return;
  }
  std::string extension = s.band == 0 ? std::string("PRT") : std::string(kBandMetres[static_cast<size_t>(s.band)]);
  ClearMessageLine(state);
  tk.print("Creating Print file " + state.files.contestName + "." + extension);
  tk.pause(1000);
  std::string text = ComposePrintFile(state.log, state.countries, s, *records);
  if (!WriteReportFile(state, extension, text)) return;
  ClearMessageLine(state);
  tk.print("Completed");
  tk.pause(1000);
}

}  // namespace checker
