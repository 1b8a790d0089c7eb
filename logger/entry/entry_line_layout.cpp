#include "logger/entry/entry_line_layout.h"

#include "logger/logger_state.h"

namespace logger {

namespace {

struct ReportColumns {
  std::string_view rsts;
  int reportReceivedCol;
  int serialCol;
  int provinceCol;
  int lineEndCol;
};

// With both reports asked, every field after the sent report moves four
// columns right.
constexpr ReportColumns kReportColumns[] = {
    {"Y", 31, 35, 36, 44},
    {"N", 35, 39, 40, 48},
};

}  // namespace

EntryLineLayout EntryLineLayoutFor(std::string_view rstsSetting) {
  EntryLineLayout layout;
  const ReportColumns* columns = &kReportColumns[0];
  for (const ReportColumns& c : kReportColumns)
    if (c.rsts == rstsSetting) columns = &c;
  layout.reportReceivedCol = columns->reportReceivedCol;
  layout.serialCol = columns->serialCol;
  layout.provinceCol = columns->provinceCol;
  layout.lineEndCol = columns->lineEndCol;
  return layout;
}

void SetEntryLineLayout(LoggerState& st) {
  st.session.entryLine = EntryLineLayoutFor(st.tk.settings.rstsLayout);
  if (!st.session.reportSentTyped) st.session.reportSent = st.session.defaultReport;
}

}  // namespace logger
