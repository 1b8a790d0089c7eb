#include "contest/audit_trail.h"

#include "platform/files.h"

namespace contest {

namespace {

const AuditAction* FindAction(int action) {
  for (const AuditAction& a : kAuditActions)
    if (a.action == action) return &a;
  return nullptr;
}

const FieldSpec& TextField(std::string_view name) {
  for (const FieldSpec& f : kAuditTextFields)
    if (f.name == name) return f;
  return kAuditTextFields[0];
}

constexpr FieldSpec kRecordHour{"hour", 21, 2};
constexpr FieldSpec kRecordMinute{"minute", 23, 2};
constexpr FieldSpec kRecordReceived{"received", 30, 12};

constexpr std::string_view kBandLabels[] = {" 10", " 15", " 20", " 40", " 80", "160"};

struct ModeLabel {
  char digit;
  std::string_view label;
};
constexpr ModeLabel kModeLabels[] = {{'0', " CW"}, {'1', "SSB"}};

// A leading "0" of a number is shown as a blank.
void BlankLeadingZero(std::string& line, const FieldSpec& field) {
  auto at = static_cast<size_t>(field.col - 1);
  if (at < line.size() && line[at] == '0') line[at] = ' ';
}

}  // namespace

std::string FormatAuditLine(int action, std::string_view record) {
  const AuditAction* a = FindAction(action);
  std::string line(record);
  if (a) line += a->word;
  return line;
}

std::string FormatAuditTextLine(int action, std::string_view record, std::string_view note) {
  const AuditAction* a = FindAction(action);
  std::string line(kAuditTextWidth, ' ');
  put(line, TextField("actionTag"), a ? a->tag : "    ");
  put(line, TextField("qsoNumber"), get(record, qso::kQsoNumber));
  BlankLeadingZero(line, TextField("qsoNumber"));
  put(line, TextField("hour"), get(record, kRecordHour));
  put(line, TextField("colon"), ":");
  put(line, TextField("minute"), get(record, kRecordMinute));
  std::string_view band = get(record, qso::kBandDigit);
  if (band.size() == 1 && band[0] >= '1' && band[0] <= '6') put(line, TextField("band"), kBandLabels[band[0] - '1']);
  std::string_view mode = get(record, qso::kModeDigit);
  for (const ModeLabel& m : kModeLabels)
    if (mode.size() == 1 && mode[0] == m.digit) put(line, TextField("mode"), m.label);
  if (a && a->showsReports) {
    put(line, TextField("rstSent"), get(record, qso::kRstSent));
    put(line, TextField("received"), get(record, kRecordReceived));
    BlankLeadingZero(line, {"serial", TextField("received").col + (qso::kSerialReceived.col - kRecordReceived.col), 1});
  }
  put(line, TextField("callsign"), get(record, qso::kCallsign));
  line += ' ';
  if (action == kAuditLogged) {
    size_t end = note.find_last_not_of(' ');
    if (end != std::string_view::npos) line += note.substr(0, end + 1);
  }
  return line;
}

}  // namespace contest
