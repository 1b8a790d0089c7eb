#include <gtest/gtest.h>

#include <string>

#include "console/console_services.h"
#include "logger/logger_state.h"
#include "logger/windows/logging_hooks.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/test_console.h"
#include "platform/tones.h"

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
