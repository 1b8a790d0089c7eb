// Until the commit is in place, the end at the QSO limit lives here.
#include "console/program_end.h"
#include "logger/logger_limits.h"
#include "logger/logger_state.h"
#include "logger/qso_limit.h"

namespace logger {

void CheckQsoLimit(LoggerState& st) {
  if (st.nextQsoNumber <= MAX_QSOS) return;
  console::Toolkit& tk = st.tk;
  tk.color(tk.logColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  tk.printAt(12, 13, "The log holds 20000 QSOs, the most this logger can keep.");
  tk.pause(5000);
  console::EndProgram(tk, 0);
}

}  // namespace logger
