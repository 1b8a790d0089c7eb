// Switches and values that typed commands change but that belong to the
// parts of the logger acting on them: the main loop's redraw request and
// random reports, CQ repeat, the rate window, the WinKey, the ports and rig
// links, and the CAT reply display. Each is a member of LoggerState.
#pragma once

#include <cstdint>

#include <string>

#include "radio/winkey_host.h"

namespace logger {

// The main loop's own flags.
struct MainLoopFlags {
  // A typed command ended the entry without a QSO: the loop redraws the
  // whole screen instead of committing.
  bool redrawRequested = false;
};

// RANDOM: a random sent report for every QSO. While it is on, QM_RSTS is "N"
// and the value it had is kept here to be put back.
struct RandomReportState {
  int randomReportOn = 0;
  bool rstsSaved = false;
  std::string savedRsts;
};

// RST: while the received report alone is asked (QM_RSTS "Y" to "N" and
// back) ESM is off; its switch is kept here to be put back.
struct ReportLayoutState {
  int savedEsmOn = 0;
};

// Offline entry of a paper log: whether the reload is to ask for the log date.
struct OfflineEntryState {
  bool logDatePromptPending = false;
  std::string offlineLogDate;  // DD-MM-YY, the paper log's date
  // The hour and minutes of the last time accepted; empty after a new log date.
  std::string offlineHour;
  std::string offlineMinute;
  // The time prompt returned one of its words: the entry dispatches it.
  bool wordPending = false;
};

// CQ repeat; the interval in seconds is QM_CQTIMER (settings.cqRepeatSeconds).
struct CqRepeatState {
  int cqRepeatOn = 0;
  int32_t cqLastSentTime = 0;  // seconds count of the last sending of message 1
};

// The RATE command's switch of the rate window.
struct RateWindowState {
  int rateWindowOn = 1;  // RATE: 0 while the window is hidden
  float qsosPerMult = 0.0f;  // kept while there is no multiplier
};

// The WinKey keyer as the host knows it.
using WinKeyState = radio::WinKeyState;

// Port set-up and the rig links.
struct PortSetupState {
  // The port dialog asked the radio-model step to ask for the models.
  int portDialogRequest = 0;
  // The port dialog was started by the PORTS command, not at start-up.
  int portsStartedFromCommand = 0;
};

}  // namespace logger
