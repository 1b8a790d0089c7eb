// The logger's program state: one object, owned by main and handed by
// reference to every routine that needs it. Each concern keeps its own part as
// a member here.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "console/toolkit.h"
#include "logger/commands/command_switches.h"
#include "contest/contest_file.h"
#include "refdata/country_band_flags.h"
#include "refdata/country_file.h"
#include "logger/commands/help_viewer.h"
#include "refdata/list_file.h"
#include "logger/edit/qso_edit_state.h"
#include "logger/windows/quick_memory.h"
#include "logger/windows/sked_list.h"
#include "logger/log/log_session.h"
#include "logger/log/log_tables.h"
#include "logger/entry/logging_state.h"
#include "refdata/memo_file.h"
#include "refdata/multiplier_file.h"
#include "logger/log/contest_file_access.h"
#include "logger/windows/windows_state.h"
#include "logger/shared_names.h"
#include "logger/commands/rig_host.h"
#include "radio/cw_keyer.h"
#include "radio/devices.h"
#include "radio/keyer.h"
#include "radio/rig/rig_control.h"
#include "radio/rig/serial_cat_channels.h"
#include "radio/status_bar.h"

namespace logger {

struct LoggerState {
  LoggerState(platform::Console& console, platform::Clock& clock, platform::Tones& tones);

  console::Toolkit tk;
  // The serial ports and the channels the keyer and the rigs hold open.
  radio::Devices devices;
  std::string workDir = ".";  // every file of the program lives here
  std::string versionText;    // shown in the start-up title

  ContestFileState contest;
  // The number the next logged QSO gets; nextQsoNumber - 1 QSOs are on file.
  int nextQsoNumber = 1;
  // "CW" or "SSB": the station's mode, from the station form on.
  std::string modeText;
  // The program's command line as typed; a contest name may stand in it.
  std::string commandLine;

  // Display switches of the call-analysis windows, set at start-up by the
  // entrant class.
  struct CallAnalysisSwitches {
    bool firstSwitch = false, secondSwitch = false, thirdSwitch = false, fourthSwitch = false;
  } callAnalysis;

  // The station's own country data, derived from its callsign once the
  // country file is loaded.
  struct OwnStation {
    std::string continent, prefix, locator;
  } ownStation;

  // The in-memory log, and the values its reload and the record composer
  // keep for the run.
  LogTables logTables;
  LogSession session;

  // Reference data: the country file chosen by the contest type, its tables
  // and worked flags, the provinces, the list files and the skeds.
  std::string countryFileName;
  CountryTable countryTable;
  PrefixTable prefixTable;
  CountryBandFlags countryBandFlags;
  ProvinceTable provinceTable;
  ListTable listTable;
  SkedList skedList;
  SkedEntryState skedEntry;
  QuickMemoryState quickMemory;

  // The logging screen, its main loop and the QSO being entered.
  LoggingState logging;
  // The QSO editor's values from one edited QSO to the next.
  QsoEditState qsoEdit;

  // What typed commands switch for the main loop, the windows, the keyer and
  // the rigs.
  MainLoopFlags mainLoop;
  RandomReportState randomReport;
  ReportLayoutState reportLayout;
  OfflineEntryState offlineEntry;
  CqRepeatState cqRepeat;
  RateWindowState rateWindow;
  WinKeyState winkey;
  PortSetupState ports;
  HelpViewerState helpViewer;

  // What the logger hands the keyer besides the settings: the call-field text
  // last handed over at a commit (the #C of an empty field), and how the last
  // message ended (#E 1, #B 2).
  struct KeyerLink {
    std::string lastCallFieldText;
    int messageEndCode = 0;
    bool callSent = false;  // the last message carried the call and was keyed
    radio::StatusBarFlags statusBar;
  } keyerLink;
  // The own keyer and the WinKey host on the devices; `keyer` is the one the
  // logger talks to, the own keyer unless a test puts a fake in its place.
  std::unique_ptr<radio::CwKeyer> cwKeyer;
  radio::Keyer* keyer = nullptr;

  // The summary and side windows.
  SummaryWindowState summaryWindow;
  SideWindowState sideWindows;
  ScpState scp;

  // Rig control: the CAT links of both radios on the shared channels. `rig`
  // is what the logger calls; tests may put a recording fake there.
  LoggerRigHost rigHost{*this};
  radio::SerialCatChannels catChannels{devices.channels};
  radio::RigControl catRig{tk, rigHost, workDir, &catChannels};
  radio::Rig* rig = &catRig;
};

}  // namespace logger
