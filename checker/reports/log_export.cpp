#include "checker/reports/log_export.h"

#include <array>
#include <optional>

#include "checker/checker_screen.h"
#include "checker/checker_text.h"
#include "checker/reports/qso_values.h"
#include "checker/reports/report_io.h"
#include "checker/reports/report_text.h"
#include "console/basic_text.h"
#include "contest/contest_file.h"
#include "platform/terminal/codepage.h"

namespace checker {

namespace {

constexpr std::array<std::string_view, 4> kModes = {"CW", "SSB", "FM", "RTTY"};
constexpr std::array<std::string_view, kBands + 1> kBands_ = {"", "10M", "15M", "20M", "40M", "80M", "160M"};
// U+00C0 .. U+00FF without their accents.
constexpr std::array<std::string_view, 64> kLatin1Ascii = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "x", "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "/", "o", "u", "u", "u", "u", "y", "th", "y"};

// The serial and QSO-number items are padded to the width of a four-digit
// value and one blank, so the columns of the file line up.
constexpr size_t kNumberItemWidth = 12;
constexpr size_t kExchangeItemWidth = 15;

struct ExchangeTag {
  std::string_view tag;
  int col;
  int width;
};

// The contest exchange item of each contest type; none for the others.
std::optional<ExchangeTag> ContestExchangeTag(int type, std::string_view call) {
  switch (type) {
    case kTypeArrlDxWve: return ExchangeTag{"<RX_Pwr", 37, 4};
    case kTypeArrlDxDx: {
      bool us = !call.empty() && std::string_view("KANW").find(call.front()) != std::string_view::npos;
      return ExchangeTag{us ? "<STATE" : "<VE_PROV", 37, 2};
    }
    case kTypeCqWw: return ExchangeTag{"<CQZ", 37, 2};
    case kTypeIaruHf: return ExchangeTag{"<ITUZ", 37, 2};
    case kTypeAreaContest:
    case kTypeCq160:
    case kTypeZqaHome:
    case kTypeZqaDx: return ExchangeTag{"<RX_Exch", 37, 3};
    case kTypeCqWpx: return ExchangeTag{"<WPX", 37, 7};
    case kTypeNoMultContest: return ExchangeTag{"<RX_Exch", 33, 11};
    case kTypeSprint: return ExchangeTag{"<Name", 31, 13};
    default: return std::nullopt;
  }
}

std::string Item(std::string_view tag, std::string_view value) {
  std::string out(tag);
  out += ':';
  out += std::to_string(value.size());
  out += '>';
  out += value;
  return out;
}

// A quoted value of the text export: a quote inside it is doubled.
std::string Quoted(std::string_view value) {
  std::string out = "\"";
  for (char c : value) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

bool StartsWithDigitZero(std::string_view text) { return !text.empty() && text.front() == '0'; }

// The values of one record, as both formats write them.
struct QsoValues {
  std::string mode, band, mhz, call, year, month, day, time, rstSent, rstReceived;
  bool rst = true;
  std::string receivedSerial, receivedExchange, sentNumber, naqpName, naqpState;
  bool sentIsOtherData = false;
  std::optional<ExchangeTag> exchangeTag;
  std::string contestExchange;
};

int DigitValue(std::string_view field) {
  return !field.empty() && field[0] >= '0' && field[0] <= '9' ? field[0] - '0' : 0;
}

}  // namespace

std::string ToAscii(std::string_view text, int codePage) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      out += c;
      continue;
    }
    char32_t u = byte < 128 ? U'?' : platform::ByteToUnicode(codePage, byte);
    if (u >= 0xC0 && u <= 0xFF) {
      out += kLatin1Ascii[static_cast<size_t>(u - 0xC0)];
    } else {
      out += '?';
    }
  }
  return out;
}

std::string AdifContestId(const LoadedLog& log, const CabrilloAnswers& answers) {
  const int type = log.header.contestType;
  const ContestFlags& f = log.flags;
  const bool cw = log.header.stationMode == "CW";
  auto byMode = [cw](std::string_view stem) { return std::string(stem) + (cw ? "CW" : "SSB"); };
  std::string id = answers.cabrilloContestName;
  if (type == kTypeArrlDxWve || type == kTypeArrlDxDx) id = byMode("ARRL-DX-");
  if (type == kTypeCqWw) id = f.has(ContestKind::JIDX) ? byMode("JIDX-") : byMode("CQ-WW-");
  if (type == kTypeIaruHf) id = "IARU-HF";
  if (type == kTypeAreaContest) id = f.has(ContestKind::EU_HF_CHAMPIONSHIP) ? "EU-HF-CHAMPIONSHIP" : "";
  if (type == kTypeCq160) id = byMode("CQ-160-");
  if (type == kTypeCqWpx) {
    switch (f.wpxVariant) {
      case 1: id = byMode("CQ-WPX-"); break;
      case 2: id = byMode("OCEANIA-DX-"); break;
      case 3: id = byMode("ALL-ASIA-"); break;
      default: break;
    }
  }
  if (type == kTypeCwFieldDay) id = f.has(ContestKind::ZQKN_CONTEST) ? "ZQKN-NFD" : "CW Field Day";
  if (type == kTypeSsbFieldDay) id = f.has(ContestKind::ZQKN_CONTEST) ? "ZQKN-SSB-FD" : "SSB Field Day";
  if (f.has(ContestKind::ARRL_10)) id = "ARRL-10";
  if (f.has(ContestKind::ARRL_160)) id = "ARRL-160";
  if (type == kTypeAreaCountryContest && f.has(ContestKind::JIDX)) id = byMode("JIDX-");
  if (f.has(ContestKind::UK_DX)) id = "UK-DX";
  if (type == kTypeNoMultContest && f.has(ContestKind::LOW_POWER)) id = "ZQKN-LOW-POWER";
  if (type == kTypeNoMultContest && f.has(ContestKind::ROPOCO)) id = "ZQKN-ROPOCO";
  if (type == kTypeCommonwealth) id = "ZQKN-COMMONWEALTH";
  if (type == kTypeSprint) id = byMode("EU-SPRINT-");
  if (f.has(ContestKind::ARRL_SS)) id = byMode("ARRL-SS-");
  return id;
}

std::string AdifOwnExchangeItem(const LoadedLog& log) {
  const HeaderValues& h = log.header;
  std::string own(TrimRight(h.ownExchange));
  std::string value, tag;
  switch (h.contestType) {
    case kTypeArrlDxWve: tag = "<State"; value = own.substr(0, 2); break;
    case kTypeArrlDxDx: tag = "<Power"; value = own; break;
    case kTypeCqWw: tag = "<CQZ"; value = NumericValue(own) > 0 ? own : ""; break;
    case kTypeIaruHf: tag = "<ITUZ"; value = NumericValue(own) > 0 ? own : ""; break;
    case kTypeCq160: tag = "<State"; value = std::string(TrimRight(h.contestWord8)); break;
    case kTypeSprint: value = std::string(TrimRight(h.sprintExchange));
      return value.empty() ? "" : "<Own_Name:" + std::to_string(value.size()) + ":C>" + value;
    case kTypeZqaHome: return own.empty() ? "" : "<ZQA_Province:" + std::to_string(own.size()) + ":C>" + own;
    default: return "";
  }
  return value.empty() ? "" : Item(tag, value);
}

namespace {

QsoValues ValuesOf(const LoadedLog& log, const ExportSettings& s, std::string_view record) {
  const RecordLayout& l = log.layout;
  const int type = log.header.contestType;
  const bool ss = log.flags.has(ContestKind::ARRL_SS);
  auto ascii = [&](std::string_view t) { return ToAscii(t, s.codePage); };
  QsoValues v;
  int band = NumericValue(GetField(l, record, QsoField::BandDigit));
  v.band = std::string(kBands_[static_cast<size_t>(band)]);
  v.mode = std::string(kModes[static_cast<size_t>(DigitValue(GetField(l, record, QsoField::ModeDigit)))]);
  v.mhz = MegahertzText(FrequencyKhz(l, record));
  v.call = ascii(TrimRight(GetField(l, record, QsoField::Call)));
  std::string date = PadRight(GetField(l, record, QsoField::Date), 6);
  v.day = date.substr(0, 2);
  v.month = date.substr(2, 2);
  v.year = (NumericValue(date.substr(4, 2)) >= 90 ? "19" : "20") + date.substr(4, 2);
  v.time = GetField(l, record, QsoField::Time).substr(0, s.seconds ? 6 : 4);
  v.rst = !ss && type != kTypeSprint;
  v.rstSent = ascii(TrimRight(GetField(l, record, QsoField::RstSent)));
  v.rstReceived = ascii(TrimRight(GetField(l, record, QsoField::RstReceived)));
  if (type > kTypeIaruHf) {
    int s0 = (type == kTypeSprint || ss) ? 27 : 33;
    std::string serial = GetColumns(record, s0, 4);
    if (NumericValue(serial) != 0) {
      // The record keeps a serial as typed, blank-padded ("12  "): the
      // export writes the digits alone.
      v.receivedSerial = ascii(Trim(StartsWithDigitZero(serial) ? serial.substr(1) : serial));
    } else {
      std::string exchange = type == kTypeSprint ? GetColumns(record, 31, 4) : ExchangeText(l, record, 4);
      v.receivedExchange = ascii(Trim(exchange));
    }
    if (!log.flags.has(ContestKind::NAQP)) {
      if (!s.otherDataSent.empty()) {
        v.sentNumber = ascii(s.otherDataSent);
        v.sentIsOtherData = true;
      } else {
        std::string number = GetField(l, record, QsoField::QsoNumber);
        if (!number.empty() && number[0] >= 'A' && number[0] <= 'Z') {
          v.sentNumber = std::to_string(contest::ParseQsoNumber(number));  // 10000 and above
        } else {
          v.sentNumber = std::string(Trim(StartsWithDigitZero(number) ? number.substr(1) : number));
        }
      }
    }
  }
  if (log.flags.has(ContestKind::NAQP)) {
    v.naqpName = ascii(Trim(GetColumns(record, 33, 8)));
    v.naqpState = ascii(Trim(GetColumns(record, 44, 2)));
  }
  v.exchangeTag = ContestExchangeTag(type, v.call);
  if (v.exchangeTag) {
    std::string value = v.exchangeTag->col == 37 ? ExchangeText(l, record, v.exchangeTag->width)
                                                 : GetColumns(record, v.exchangeTag->col, v.exchangeTag->width);
    v.contestExchange = ascii(TrimRight(value));
  }
  return v;
}

void AppendAdifRecord(std::string& out, const LoadedLog& log, const QsoValues& v) {
  const int type = log.header.contestType;
  std::string a = PadRight(Item("<Call", v.call), 21) + PadRight(Item("<Mode", v.mode), 13) +
                  PadRight(Item("<Band", v.band), 13) + Item("<Freq", v.mhz) + " ";
  if (v.rst) {
    for (auto [tag, value] : {std::pair{"<RST_Sent", &v.rstSent}, std::pair{"<RST_Rcvd", &v.rstReceived}}) {
      std::string item = Item(tag, *value) + " ";
      if (item.size() == 15) item += ' ';
      a += item;
    }
  }
  out += a;
  out += kReportLineEnd;

  std::string b = Item("<QSO_Date", v.year + v.month + v.day) + " " + Item("<Time_On", v.time) + " ";
  bool receivedIsExchange = false;
  if (type > kTypeIaruHf) {
    if (!v.receivedSerial.empty()) {
      b += PadRight(Item("<SRX", v.receivedSerial), kNumberItemWidth);
    } else if (!v.receivedExchange.empty()) {
      b += Item("<RX_Exch", v.receivedExchange) + "  ";
      receivedIsExchange = true;
    }
  }
  if (v.exchangeTag) {
    // A record carries each field once: where the received item already is
    // the exchange, the contest exchange item keeps only its place.
    bool twice = receivedIsExchange && v.exchangeTag->tag == "<RX_Exch";
    if (v.contestExchange.empty() || twice) {
      b += std::string(kExchangeItemWidth, ' ');
    } else {
      b += PadRight(Item(v.exchangeTag->tag, v.contestExchange) + "  ", kExchangeItemWidth);
    }
  }
  if (log.flags.has(ContestKind::NAQP)) {
    b += Item("<NAME", v.naqpName) + " ";
    if (!v.naqpState.empty()) b += Item("<STATE", v.naqpState) + " ";
  } else if (type > kTypeIaruHf) {
    b += v.sentIsOtherData ? Item("<STX", v.sentNumber) + " " : PadRight(Item("<STX", v.sentNumber), kNumberItemWidth);
  }
  out += b;
  out += kReportLineEnd;
  out += "<EOR>";
  out += kReportLineEnd;
  out += kReportLineEnd;
}

void AppendTextRecord(std::string& out, const LoadedLog& log, const QsoValues& v) {
  const int type = log.header.contestType;
  auto field = [&out](std::string_view value) {
    out += Quoted(value);
    out += '#';
  };
  field(v.mode);
  field(std::string_view(v.band).substr(0, v.band.size() - 1));
  field(v.mhz);
  field(Trim(v.call));
  field(v.year);
  field(v.month);
  field(v.day);
  field(v.time);
  if (v.rst) {
    field(Trim(v.rstSent));
    field(Trim(v.rstReceived));
  }
  if (type > kTypeIaruHf) field(!v.receivedSerial.empty() ? v.receivedSerial : v.receivedExchange);
  if (type > kTypeIaruHf && !log.flags.has(ContestKind::NAQP)) field(v.sentNumber);
  if (v.exchangeTag && !v.contestExchange.empty()) out += Quoted(v.contestExchange);
  out += kReportLineEnd;
}

void AppendAdifHeader(std::string& out, const LoadedLog& log, const CabrilloAnswers& answers,
                      std::string_view checkerVersion) {
  ReportText h;
  h.line("ADIF Export from QM " + std::string(checkerVersion));
  h.line("Written by QMCHECK, the post-contest checker of QQ9QQ's contest logger");
  h.line();
  h.line("Reports and questions about this file go to QQ9QQ");
  h.line();
  h.line("Exported" + console::StandaloneNumber(log.qsoCount) + "Records");
  h.line();
  std::string call(TrimRight(log.header.stationCall));
  if (!call.empty()) {
    h.line(Item("<Operator_ID", call));
    h.line();
  }
  std::string id = AdifContestId(log, answers);
  if (!id.empty()) {
    h.line(Item("<Contest_ID", id));
    h.line();
  }
  std::string own = AdifOwnExchangeItem(log);
  if (!own.empty()) {
    h.line(own);
    h.line();
  }
  h.line("<EOH>");
  h.line();
  out += h.text();
}

}  // namespace

std::string ComposeExport(const LoadedLog& log, const CabrilloAnswers& answers, const ExportSettings& s,
                          std::string_view checkerVersion, ContestFileReader& reader, const ExportNoticeFn& notice,
                          const ExportProgressFn& progress) {
  std::string out;
  out.reserve(static_cast<size_t>(log.qsoCount + 1) * (s.format == ExportFormat::Adif ? 170 : 70));
  if (s.format == ExportFormat::Adif) AppendAdifHeader(out, log, answers, checkerVersion);
  std::string record;
  int count = 0;
  while (reader.ReadContestRecord(record)) {
    ++count;
    if (progress && count % 20 == 0) progress(count);
    int mode = DigitValue(GetField(log.layout, record, QsoField::ModeDigit));
    int band = NumericValue(GetField(log.layout, record, QsoField::BandDigit));
    const std::string digit = GetField(log.layout, record, QsoField::ModeDigit);
    if (!digit.empty() && digit[0] >= '0' && digit[0] <= '9' && mode > 3) {
      if (notice) notice("Invalid Mode - QSO" + console::JoinedNumber(count));
      continue;
    }
    if (band < 1 || band > kBands) {
      if (notice) notice("Invalid Band - QSO" + console::JoinedNumber(count));
      continue;
    }
    QsoValues v = ValuesOf(log, s, record);
    if (s.format == ExportFormat::Adif) {
      AppendAdifRecord(out, log, v);
    } else {
      AppendTextRecord(out, log, v);
    }
  }
  return out;
}

void ExportLog(CheckerState& state, bool textExport) {
  if (state.log.qsoCount == 0) {
    ReportNoQsos(state);
    return;
  }
  console::Toolkit& tk = state.tk;
  LoadedLog& log = state.log;
  ExportSettings s;
  s.format = textExport ? ExportFormat::Text : ExportFormat::Adif;
  s.codePage = tk.con.codePage();
  for (;;) {
    s.otherDataSent.clear();
    const int type = log.header.contestType;
    if (type == kTypeAreaContest || type == kTypeAreaCountryContest) {
      bool serial = AskYesNo(state, "Include Serial Sent in LOG Y/N ");
      if (!serial && !log.flags.has(ContestKind::NAQP)) {
        s.otherDataSent = std::string(Trim(AskOnMessageLine(state, "Other Data Sent ", "N", 1, 4)));
      }
    }
    std::string seconds = AskOnMessageLine(state, "Include Seconds in Time field Y/N ", "A", 1, 1);
    tk.pause(200);
    if (seconds == "Y" || seconds == "N") {
      s.seconds = seconds == "Y";
      break;
    }
    Beep(state);
  }
  tk.pause(100);
  std::optional<ContestFileReader> reader = OpenContestFile(state);
  if (!reader) {
    ReportContestFileUnreadable(state);
    return;
  }
  std::string skipped;
  for (int i = 0; i < kHeaderRecords; ++i) reader->ReadContestRecord(skipped);

  ClearMessageLine(state);
  tk.print(textExport ? "Creating Text file. " : "Creating ADIF file. ");
  tk.pause(1500);
  tk.color(15, tk.window.windowColour);
  WindowPrintAt(state, 18, 4, std::string(40, ' '));
  auto notice = [&](std::string_view message) {
    ClearMessageLine(state);
    tk.print(message);
    tk.pause(5000);
  };
  auto progress = [&](int count) {
    tk.color(14, tk.window.windowColour);
    tk.printAt(5 + tk.window.boxTop, 70, console::JoinedNumber(count));
    tk.pause(200);
  };
  std::string text = ComposeExport(log, state.cabrillo, s, state.checkerVersion, *reader, notice, progress);
  // What a later Cabrillo run of this session takes from the export.
  if (log.header.contestType == kTypeCq160) log.flags.set(ContestKind::CQ_160);
  if (log.header.contestType == kTypeCqWpx && log.flags.wpxVariant == 2) {
    state.cabrillo.modeCategory = log.header.stationMode == "CW" ? "CW" : "SSB";
  }
  if (!WriteReportFile(state, textExport ? "CSV" : "ADI", text)) return;
  tk.pause(100);
  ClearMessageLine(state);
  tk.print("Completed  ");
  tk.pause(1000);
}

}  // namespace checker
