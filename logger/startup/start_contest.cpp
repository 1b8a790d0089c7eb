#include "logger/startup/start_contest.h"

#include "console/program_end.h"
#include "logger/startup/contest_choice.h"
#include "contest/contest_file.h"
#include "logger/startup/country_file_loader.h"
#include "logger/logger_state.h"
#include "logger/startup/startup_links.h"
#include "logger/log/contest_file_access.h"
#include "logger/shared_names.h"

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
