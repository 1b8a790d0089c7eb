#include "logger/windows/log_window.h"

#include <gtest/gtest.h>

#include "logger/commands/window_commands.h"
#include "tests/logger/support/logging_world.h"

namespace {

using testing_support::LoggingWorld;

// A logged QSO record: the fields at their columns, the rest blank.
std::string Record(int number, char band, const std::string& call, const std::string& marks,
                   const std::string& points) {
  std::string r = contest::BlankRecord();
  contest::put(r, contest::qso::kModeDigit, "0");
  contest::put(r, contest::qso::kBandDigit, std::string(1, band));
  contest::put(r, contest::qso::kCallsign, call);
  contest::put(r, contest::qso::kQsoDate, "020324");
  contest::put(r, contest::qso::kQsoTime, "1159" + std::string(number < 10 ? "0" : "") + std::to_string(number % 60));
  contest::put(r, contest::qso::kRstSent, "599");
  contest::put(r, contest::qso::kRstReceived, "579");
  contest::put(r, contest::qso::kSerialReceived, "0042");
  contest::put(r, contest::qso::kExchangeReceived, "AN");
  contest::put(r, contest::qso::kCountryIndex, "193");
  contest::put(r, contest::qso::kDupeMark, marks.substr(0, 1));
  contest::put(r, contest::qso::kProvinceMultMark, marks.substr(1, 1));
  contest::put(r, contest::qso::kCountryMultMark, marks.substr(2, 1));
  contest::put(r, contest::qso::kQsoNumber, contest::FormatQsoNumber(number));
  contest::put(r, contest::qso::kQsoPoints, points);
  return r;
}

TEST(LogWindow, LoggedQsosStandOnTheBottomRowsAtTheirColumns) {
  LoggingWorld w(19);
  w.load();
  w.call("ON4XX");
  w.line("12");
  w.line("AN");
  w.call("W1AW");
  w.line("123");
  w.screen.checkpoint("logged");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  // Two QSOs: the four rows above them stay blank.
  for (int row = 16; row <= 19; ++row) EXPECT_EQ(w.screen.textAt("logged", row, 1, 48), std::string(48, ' ')) << row;
  EXPECT_EQ(w.screen.textAt("logged", 20, 1, 50), " 80m 12:00  001  ON4XX        599 12   AN  1 M    ");
  EXPECT_EQ(w.screen.textAt("logged", 21, 1, 50), " 80m 12:00  002  W1AW         599 123      3 M    ");
}

TEST(LogWindow, HomeAndEndNeverPassTheEndsOfTheLog) {
  LoggingWorld w(19);
  std::vector<std::string> records;
  for (int n = 1; n <= 30; ++n) records.push_back(Record(n, '3', "DL" + std::to_string(n) + "AA", "   ", "02"));
  w.appendRecords(records);
  w.load();
  w.st.logging.logWindowAnchor = w.st.nextQsoNumber;
  struct Step {
    int code;
    int end;
    const char* top;
  };
  const Step steps[] = {{71, 7, " 001  DL1AA "}, {79, 31, " 025  DL25AA"}, {81, 31, " 025  DL25AA"},
                        {73, 25, " 019  DL19AA"}, {55, 25, " 019  DL19AA"}};
  for (const Step& s : steps) {
    w.st.tk.fieldArgs.inputKeyCode = s.code;
    logger::DrawLogWindow(w.st);
    w.con.present();
    EXPECT_EQ(w.st.logging.logWindowAnchor, s.end) << s.code;
    EXPECT_EQ(w.screen.text(16, 12, 12), s.top) << s.code;
    EXPECT_EQ(w.st.tk.fieldArgs.inputKeyCode, s.code == 55 ? 55 : 0);
  }
}

// The line of one record drawn straight onto row 16.
struct LineCase {
  const char* what;
  int contestType;
  std::string rsts;
  std::string record;
  std::string line;
};

TEST(LogWindow, LogLineFields) {
  std::string bothMarks = Record(10123, '2', "VE3ABC", " MM", "03");
  std::string zeroSerial = Record(7, '6', "OH2BH", "   ", "01");
  contest::put(zeroSerial, contest::qso::kSerialReceived, "0000");
  std::string textSerial = Record(8, '1', "K1AR", "   ", "10");
  contest::put(textSerial, contest::qso::kSerialReceived, "0AB ");
  const LineCase cases[] = {
      {"dupe", 19, "Y", Record(5, '3', "DL1ABC", "DMM", "02"),
       " 20m 11:59  005  DL1ABC       579  042 AN  0 M    "},
      {"dupe alone", 19, "Y", Record(5, '3', "DL1ABC", "D  ", "02"),
       " 20m 11:59  005  DL1ABC       579  042 AN  0 Dupe "},
      {"DX entrant, both marks, QSO 10123", 20, "Y", bothMarks,
       " 15m 11:59 10123 VE3ABC       579  042 AN  3 P C  "},
      {"serial 0", 19, "Y", zeroSerial, "160m 11:59  007  OH2BH        579      AN  1      "},
      {"serial not a number", 19, "Y", textSerial, " 10m 11:59  008  K1AR         579 0AB  AN 10      "},
      {"both reports", 19, "N", Record(5, '3', "DL1ABC", "   ", "02"),
       " 20m 11:59  005  DL1ABC       599 579  042 AN  2      "},
  };
  for (const LineCase& c : cases) {
    LoggingWorld w(c.contestType);
    w.st.contest.status.contestType = c.contestType;
    w.st.tk.settings.rstsLayout = c.rsts;
    logger::FormatLogLine(w.st, c.record, c.record[1], 16);
    w.con.present();
    EXPECT_EQ(w.screen.text(16, 1, static_cast<int>(c.line.size())), c.line) << c.what;
  }
}

TEST(LogWindow, BandOutsideOneToSixBeepsAndSaysSo) {
  LoggingWorld w(19);
  const std::string record = Record(3, '7', "DL1ABC", "   ", "02");
  logger::FormatLogLine(w.st, record, '7', 16);
  w.con.present();
  // The later fields cover the message's tail, as every field covers what
  // stood there.
  EXPECT_EQ(w.screen.text(16, 1, 10), "Band 11:59");
  EXPECT_FALSE(w.tones.calls.empty() && w.tones.messageBeeps.empty());
}

}  // namespace
