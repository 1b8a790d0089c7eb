#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/contest_file.h"
#include "contest/utc_time.h"

#include "console/console_services.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"

namespace {

struct TickWorld {
  TickWorld() : con(screen, 25, 80), tones(clock), st(con, clock, tones) {
    st.tk.settings.onlineMode = 1;
    st.tk.settings.pollTimeMs = 500;
    st.tk.fieldArgs.inputMode = "C";
    st.contest.station.ownCall = "K1ABC";
  }
  void at(int year, int month, int day, int hour, int minute, int second) {
    clock.set({year, month, day, hour, minute, second});
  }
  std::string text(int row, int col, int length) {
    con.present();
    return screen.text(row, col, length);
  }

  platform::VirtualClock clock;
  platform::TestConsoleBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  logger::LoggerState st;
};

TEST(HeaderLine, DateClockAndOwnCallAcrossMidnightAndTheNewYear) {
  struct Case {
    int month, day;
    int hour, minute, second;
    int year;
    const char* row12;  // from column 6
  };
  const Case cases[] = {
      {12, 19, 14, 5, 7, 2026, " 19 Dec 2026 - 14:05:07 - K1ABC "},
      {12, 31, 23, 59, 59, 2026, " 31 Dec 2026 - 23:59:59 - K1ABC "},
      {1, 1, 0, 0, 0, 2027, " 1 Jan 2027  - 00:00:00 - K1ABC "},
      {1, 5, 9, 3, 0, 2027, " 5 Jan 2027  - 09:03:00 - K1ABC "},
  };
  TickWorld w;
  for (const Case& c : cases) {
    w.at(c.year, c.month, c.day, c.hour, c.minute, c.second);
    logger::DrawHeaderLine(w.st);
    logger::RunIdleTick(w.st);
    EXPECT_EQ(w.text(12, 6, 32), c.row12) << c.row12;
    EXPECT_EQ(w.text(23, 6, 5), std::string(c.row12).substr(15, 5));
  }
}

TEST(HeaderLine, OfflineShowsThePaperLogDateWithoutClockMarker) {
  TickWorld w;
  w.at(2026, 12, 19, 14, 5, 7);
  w.st.tk.settings.onlineMode = 0;
  w.st.offlineEntry.offlineLogDate = "05-01-95";
  logger::DrawHeaderLine(w.st);
  EXPECT_EQ(w.text(12, 6, 14), " 5 Jan 1995   ");
  w.st.offlineEntry.offlineLogDate = "28-02-24";
  logger::DrawHeaderLine(w.st);
  EXPECT_EQ(w.text(12, 6, 14), " 28 Feb 2024  ");
}

TEST(HeaderLine, SecondRigShowsWhichRadioIsActive) {
  TickWorld w;
  w.at(2026, 12, 19, 14, 5, 7);
  w.st.tk.settings.rig2Port = 2;
  w.st.tk.settings.activeRadio = 2;
  logger::DrawHeaderLine(w.st);
  EXPECT_EQ(w.text(12, 30, 4), " R2 ");
  EXPECT_EQ(w.text(12, 2, 4), "    ");
  w.st.tk.settings.activeRadio = 1;
  logger::DrawHeaderLine(w.st);
  EXPECT_EQ(w.text(12, 2, 4), " R1 ");
  EXPECT_EQ(w.text(12, 30, 4), "    ");
}

TEST(IdleTick, SummaryRefreshCountsDownToZeroAndStays) {
  TickWorld w;
  w.at(2026, 12, 19, 14, 5, 7);
  w.st.logging.summaryRefreshCountdown = 3;
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.st.logging.summaryRefreshCountdown, 2);
  logger::RunIdleTick(w.st);
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.st.logging.summaryRefreshCountdown, 0);
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.st.logging.summaryRefreshCountdown, 0);
}

TEST(IdleTick, OutsideTheCallsignFieldNothingIsDrawn) {
  TickWorld w;
  w.at(2026, 12, 19, 14, 5, 7);
  w.st.tk.fieldArgs.inputMode = "N";
  w.st.logging.summaryRefreshCountdown = 3;
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.st.logging.summaryRefreshCountdown, 3);
  EXPECT_EQ(w.text(23, 6, 5), "     ");
}

TEST(IdleTick, CqRepeatSendsAgainOnlyAfterTheIntervalIsExceeded) {
  TickWorld w;
  w.st.tk.settings.cqRepeatSeconds = 5;
  w.st.tk.esmOn = 1;
  w.st.cqRepeat.cqRepeatOn = 1;
  w.at(2026, 12, 19, 14, 5, 0);
  w.st.tk.fieldArgs.inputKeyCode = 104;
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.st.tk.fieldInput.cqRepeatArmed, 1);
  const int32_t sent = w.st.cqRepeat.cqLastSentTime;
  w.st.tk.fieldArgs.inputKeyCode = 0;

  w.at(2026, 12, 19, 14, 5, 5);
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.st.cqRepeat.cqLastSentTime, sent);
  w.at(2026, 12, 19, 14, 5, 6);
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.st.cqRepeat.cqLastSentTime, sent + 6);

  w.st.tk.fieldInput.cqRepeatArmed = 0;  // a key was typed
  w.at(2026, 12, 19, 14, 5, 20);
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.st.cqRepeat.cqLastSentTime, sent + 6);
}

TEST(IdleTick, SkedAlarmShowsInTheSkedsMinuteAndTheOneBefore) {
  struct Case {
    const char* sked;
    int hour, minute;
    bool alarm;
  };
  const Case cases[] = {
      {"1430 W1AW 14025", 14, 28, false}, {"1430 W1AW 14025", 14, 29, true},
      {"1430 W1AW 14025", 14, 30, true},  {"1430 W1AW 14025", 14, 31, false},
      {"1500 DL1ABC", 14, 59, false},      {"1500 DL1ABC", 15, 0, true},
  };
  for (const Case& c : cases) {
    TickWorld w;
    w.st.skedList.entries = {c.sked};
    w.at(2026, 12, 19, c.hour, c.minute, 10);
    logger::RunIdleTick(w.st);
    const std::string sked = c.sked;
    if (c.alarm) {
      EXPECT_EQ(w.text(13, 1, 8 + static_cast<int>(sked.size()) - 4 + 1),
                " " + sked.substr(0, 2) + ":" + sked.substr(2, 2) + "  " + sked.substr(4) + " ")
          << c.sked << " at " << c.hour << ":" << c.minute;
      TickWorld twoDoubleBeeps;
      console::DoubleBeep(twoDoubleBeeps.st.tk);
      console::DoubleBeep(twoDoubleBeeps.st.tk);
      EXPECT_EQ(w.tones.calls.size(), twoDoubleBeeps.tones.calls.size());
    } else {
      EXPECT_EQ(w.text(13, 1, 38), std::string(38, ' ')) << c.sked << " at " << c.hour << ":" << c.minute;
      EXPECT_TRUE(w.tones.calls.empty());
    }
  }
}

}  // namespace

namespace band_mode_timer {

// A logged QSO as far as the timer reads it: mode, band, date and time.
static std::string Qso(char mode, char band, const char* ddmmyy, const char* hhmmss) {
  std::string record = contest::BlankRecord();
  contest::put(record, contest::qso::kModeDigit, std::string(1, mode));
  contest::put(record, contest::qso::kBandDigit, std::string(1, band));
  contest::put(record, contest::qso::kQsoDate, ddmmyy);
  contest::put(record, contest::qso::kQsoTime, hhmmss);
  return record;
}

TEST(BandModeTimer, PeriodsMoveOnWithTheKindOfChangeTheTimerWatches) {
  struct Step {
    char mode, band;
    const char* time;
    bool tooEarly;
    const char* periodStart;  // HHMM of the period's first QSO after the step
  };
  struct Case {
    const char* type;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      // Band timer: a mode change is no change; a band change at 4 minutes is
      // too early and keeps the period; one at 10 minutes starts a new one.
      {"B",
       {{'0', '3', "140000", false, "1400"},
        {'1', '3', "140200", false, "1400"},
        {'0', '2', "140400", true, "1400"},
        {'0', '2', "140959", true, "1400"},
        {'0', '3', "141000", false, "1410"}}},
      // Mode timer: band changes are free.
      {"M",
       {{'0', '3', "140000", false, "1400"},
        {'0', '2', "140100", false, "1400"},
        {'1', '2', "140300", true, "1400"},
        {'1', '2', "141100", true, "1400"},
        {'0', '2', "141100", false, "1411"}}},
      // Both: either change counts.
      {"BM",
       {{'0', '3', "140000", false, "1400"},
        {'1', '3', "140500", true, "1400"},
        {'0', '4', "141200", false, "1412"},
        {'0', '4', "141300", false, "1412"}}},
  };
  for (const Case& c : cases) {
    const logger::TimerRule rule{10, c.type};
    logger::BandModeTimer timer;
    for (const Step& s : c.steps) {
      logger::TrackBandModePeriod(timer, rule, Qso(s.mode, s.band, "191226", s.time));
      const int32_t start = contest::DateTimeToMinutes(Qso('0', '1', "191226", (std::string(s.periodStart) + "00").c_str())).minutes;
      EXPECT_EQ(timer.tooEarly, s.tooEarly) << c.type << " " << s.time;
      EXPECT_EQ(timer.periodStart, start) << c.type << " " << s.time;
    }
  }
}

TEST(BandModeTimer, OffOrWithoutAQsoNothingIsTracked) {
  logger::BandModeTimer timer;
  logger::TrackBandModePeriod(timer, {0, "B"}, Qso('0', '3', "191226", "140000"));
  EXPECT_FALSE(timer.started);
  EXPECT_FALSE(logger::BandModeTimerText(timer, {10, "B"}, 1000, 0).has_value());
}

TEST(BandModeTimer, CqirForcesTenMinutesOnBandAndMode) {
  const logger::TimerRule forced = logger::EffectiveTimerRule(0, "B", "CQIR");
  EXPECT_EQ(forced.minutes, 10);
  EXPECT_EQ(forced.type, "BM");
  const logger::TimerRule own = logger::EffectiveTimerRule(3, "M", "CQWW");
  EXPECT_EQ(own.minutes, 3);
  EXPECT_EQ(own.type, "M");
}

// The countdown on row 13, as the idle tick draws it, second by second over
// the minute turns: it falls by one each second, reaches its end when a
// change no longer comes too early, is blanked for a minute and then left.
TEST(BandModeTimer, IdleTickCountsDownOnRow13) {
  TickWorld w;
  w.st.tk.settings.timerMinutes = 10;
  w.st.tk.settings.timerType = "B";
  w.at(2026, 12, 19, 14, 0, 0);
  logger::TrackBandModePeriod(w.st.logging.bandModeTimer, logger::TimerRuleInForce(w.st),
                              Qso('0', '3', "191226", "140012"));
  struct Case {
    int minute, second;
    const char* row13;  // from column 24, 6 columns
  };
  const Case cases[] = {
      {0, 0, "10:00 "},  {0, 1, " 9:59 "}, {0, 59, " 9:01 "}, {1, 0, " 9:00 "}, {1, 1, " 8:59 "},
      {9, 50, " 0:10 "}, {9, 59, " 0:01 "}, {10, 0, "      "}, {11, 59, "      "},
  };
  for (const Case& c : cases) {
    w.at(2026, 12, 19, 14, c.minute, c.second);
    logger::RunIdleTick(w.st);
    EXPECT_EQ(w.text(13, 24, 6), c.row13) << c.minute << ":" << c.second;
  }
  // Long past, the row is left to others (the sked alarms share it).
  w.st.tk.printAt(13, 24, "SKED  ");
  w.at(2026, 12, 19, 14, 12, 0);
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.text(13, 24, 6), "SKED  ");
}

TEST(BandModeTimer, TooEarlyChangeShowsInRed) {
  TickWorld w;
  w.st.tk.settings.timerMinutes = 10;
  w.st.tk.settings.timerType = "B";
  w.st.tk.logColour = 7;
  logger::BandModeTimer& timer = w.st.logging.bandModeTimer;
  const logger::TimerRule rule = logger::TimerRuleInForce(w.st);
  logger::TrackBandModePeriod(timer, rule, Qso('0', '3', "191226", "140000"));
  w.at(2026, 12, 19, 14, 2, 30);
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.text(13, 24, 6), " 7:30 ");
  EXPECT_EQ(w.screen.attr(13, 24) & 0x0F, 7);
  logger::TrackBandModePeriod(timer, rule, Qso('0', '2', "191226", "140230"));
  logger::RunIdleTick(w.st);
  EXPECT_EQ(w.text(13, 24, 6), " 7:30 ");
  EXPECT_EQ(w.screen.attr(13, 24) & 0x0F, 12);
}

}  // namespace band_mode_timer
