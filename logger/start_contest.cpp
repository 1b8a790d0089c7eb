#include "logger/start_contest.h"

#include "console/program_end.h"
#include "logger/contest_choice.h"
#include "logger/contest_file.h"
#include "logger/country_file_loader.h"
#include "logger/logger_state.h"
#include "logger/startup_links.h"

namespace logger {

void StartContest(LoggerState& st) {
  ChooseContestFile(st);
  const int type = st.contest.status.contestType;
  st.callAnalysis.firstSwitch = type != ENTRANT_ON;
  st.callAnalysis.secondSwitch = st.callAnalysis.thirdSwitch = st.callAnalysis.fourthSwitch = true;
  LoadCountryFileAtStart(st, CountryFileNameFor(type, st.contest.contestName));
  DeriveOwnStationData(st);
  LoadConfiguredListFile(st);
  LoadMemoFileAtStart(st);
  ReadLogStatusRecord(st);
  ReloadContestFile(st);
  st.tk.settings.onlineMode = 1;
  CalibrateKeyerAtStart(st);
  RunLoggingScreen(st);
}

}  // namespace logger
