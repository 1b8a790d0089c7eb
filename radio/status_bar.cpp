#include "radio/status_bar.h"

namespace radio {

void DrawKeyerStatusBar(console::Toolkit& tk, const StatusBarValues& v, StatusBarFlags& flags) {
  if (flags.suppressed) return;
  if (flags.skipOnce) {
    flags.skipOnce = false;
    return;
  }
  console::FieldInputState& fi = tk.fieldInput;
  console::Settings& s = tk.settings;
  const bool cw = v.modeText == "CW";
  const int esmShift = tk.esmOn == 1 ? 1 : 0;
  tk.con.setCursorVisible(false);
  if (!v.marksShown) {
    tk.color(tk.deskColour, tk.deskColour);
    tk.printAt(22, 16, std::string(12, ' '));
  }
  tk.color(tk.deskColour, tk.deskColour);
  tk.printAt(24, 1, std::string(v.callFieldEmpty ? 72 : 35, ' '));
  if (v.drawInsOvr) v.drawInsOvr();
  const int modeCol = cw ? v.entryCol + 3 : v.entryCol + 9;
  if (cw && v.hasKeyerPort) {
    tk.color(7, tk.deskColour);
    tk.printAt(24, v.entryCol + 7 + 6 * esmShift, std::to_string(s.wpm));
  }
  auto put = [&](int colour, const std::string& text) {
    tk.color(colour, tk.deskColour);
    tk.print(text);
  };
  tk.locate(24, modeCol);
  if (cw && tk.esmOn == 1 && fi.searchPounceMode == 0) {
    if (v.cwStartPosition < 3) {
      put(11, "RUN");
    } else {
      put(11, "RU");
      put(14, std::to_string(v.cwStartPosition));
    }
  } else if (cw && tk.esmOn == 1) {
    put(11, "S");
    put(7, "+");
    put(11, "P");
  } else if (cw) {
    put(7, "CW");
  } else if (v.modeText == "SSB") {
    put(fi.voiceEsmOn == 1 ? 15 : 7, "SSB");
  } else if (v.modeText == "FM") {
    put(7, "FM");
  }
  if (tk.esmOn == 1 && cw) s.logOnEnter.assign(1, 'N');
  tk.color(7, tk.deskColour);
  tk.printAt(24, v.entryCol + 5 + 4 * esmShift, s.logOnEnter == "Y" ? "L" : " ");
  tk.con.presentIfChanged();
}

}  // namespace radio
