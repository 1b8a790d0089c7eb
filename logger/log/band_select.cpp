#include "logger/log/band_select.h"

#include "logger/logger_state.h"
#include "logger/log/port_hooks.h"

namespace logger {

namespace {

const BandName* FindBand(std::string_view text) {
  for (const BandName& b : kBandNames)
    if (text == b.word || text == b.text) return &b;
  return nullptr;
}

}  // namespace

int BandIndexOfText(std::string_view text) {
  const BandName* b = FindBand(text);
  return b ? b->index : 0;
}

void SelectBand(LoggerState& st) {
  console::Settings& s = st.tk.settings;
  if (const BandName* b = FindBand(s.bandText)) s.bandText = std::string(b->text);
  if (s.bandText.empty() || (s.bandText == "160" && st.contest.status.contestType > ENTRANT_DX)) s.bandText = "20";
  if (const BandName* b = FindBand(s.bandText)) {
    s.bandText = std::string(b->text);
    s.bandIndex = b->index;
    st.session.bandDigit = std::to_string(b->index);
  }
  UpdateParallelBandCode(st);
}

}  // namespace logger
