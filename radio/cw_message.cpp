#include "radio/cw_message.h"

#include <cctype>

namespace radio {

namespace {

unsigned char Upper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

void AppendText(CwMessage& out, std::string_view text) {
  for (char c : text) out.push_back({CwToken::Kind::kChar, Upper(static_cast<unsigned char>(c)), 0});
}

}  // namespace

CwMessage CharTokens(std::string_view text) {
  CwMessage out;
  AppendText(out, text);
  return out;
}

std::string TrimStoredMessage(std::string_view text) {
  std::string s(text);
  while (!s.empty() && s.back() == '-') s.pop_back();
  while (!s.empty() && s.back() == '#') s.pop_back();
  return s;
}

ExpandedMessage ExpandMessage(std::string_view text, const MacroValues& v) {
  ExpandedMessage m;
  CwMessage& out = m.tokens;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '#') {
      AppendText(out, text.substr(i, 1));
      ++i;
      continue;
    }
    if (i + 1 >= text.size()) break;  // a lone "#" at the end is dropped
    const unsigned char x = Upper(static_cast<unsigned char>(text[i + 1]));
    i += 2;
    if (x >= '0' && x <= '9') {
      if (x == '0') {
        out.push_back({CwToken::Kind::kSpeedReset, 0, 0});
      } else {
        out.push_back({CwToken::Kind::kSpeedUp, 0, x - '0'});
      }
      m.hasSpeedChanges = true;
      continue;
    }
    switch (x) {
      case 'C':
        AppendText(out, v.call);
        if (!v.call.empty() && v.typeAheadWanted) m.callEndPos = static_cast<int>(out.size());
        break;
      case 'R': AppendText(out, v.ownCall); break;
      case 'T': AppendText(out, v.report); break;
      case 'S': AppendText(out, v.serial); break;
      case 'P': AppendText(out, v.previousSerial); break;
      case 'X': AppendText(out, v.loggedCall); break;
      case 'N': AppendText(out, v.listWord); break;
      case 'L': break;
      case 'E': out.push_back({CwToken::Kind::kEndLog, 0, 0}); return m;
      case 'B': out.push_back({CwToken::Kind::kEndBoth, 0, 0}); return m;
      case '-': {
        // "#-" and a digit lowers the speed; with anything else the three
        // characters go.
        if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
          const int d = text[i] - '0';
          out.push_back(d == 0 ? CwToken{CwToken::Kind::kSpeedReset, 0, 0} : CwToken{CwToken::Kind::kSpeedDown, 0, d});
          m.hasSpeedChanges = true;
        }
        if (i < text.size()) ++i;
        break;
      }
      default:
        out.push_back({CwToken::Kind::kChar, x, 0});
        break;
    }
  }
  return m;
}

std::string SentReportForCw(const std::string& report, bool emptyCallFieldEdited) {
  if (emptyCallFieldEdited) return "5NN";
  if (report == "599") return "5NN";
  if (report.size() == 3 && report[2] == '9') return report.substr(0, 2) + "N";
  return report;
}

std::string FormatSerialForCw(int serial, const SerialFormat& f) {
  std::string digits = std::to_string(serial);
  auto option = [&](size_t n) { return f.options.size() > n ? f.options[n] : '\0'; };
  std::string text;
  for (char c : digits) {
    char out = c;
    if (c == '0' && option(0)) out = option(0);
    if (c == '1' && option(1)) out = option(1);
    if (c == '9' && option(2)) out = option(2);
    text += out;
  }
  if (option(3) != 'Y') {
    if (text.size() == 1) text = "TT" + text;
    else if (text.size() == 2) text = "T" + text;
  }
  if (f.homeEntrant) {
    std::string province = f.province;
    for (char& c : province) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text += " " + province;
  }
  const int factor = option(4) >= '0' && option(4) <= '5' ? option(4) - '0' : 0;
  if (factor > 0 && text.size() > 1) {
    std::string padded(1, text[0]);
    for (size_t k = 1; k < text.size(); ++k) padded += std::string(static_cast<size_t>(factor), '^') + text[k];
    text = padded;
  }
  return text;
}

}  // namespace radio
