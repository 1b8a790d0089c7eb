#include "logger/windows/band_lists.h"

#include <gtest/gtest.h>

#include "contest/contest_file.h"
#include "logger/commands/band_list_commands.h"
#include "logger/log/log_indexes.h"
#include "tests/logger/support/logging_world.h"

namespace {

using testing_support::LoggingWorld;

// A QSO record with what the lists read: band, call and dupe mark.
std::string Qso(int band, const std::string& call, bool dupe = false, char mode = '0') {
  std::string rec = contest::BlankRecord();
  contest::put(rec, contest::qso::kModeDigit, std::string(1, mode));
  contest::put(rec, contest::qso::kBandDigit, std::to_string(band));
  contest::put(rec, contest::qso::kCallsign, call);
  if (dupe) contest::put(rec, contest::qso::kDupeMark, "D");
  return rec;
}

logger::LogTables LogOf(const std::vector<std::string>& records) {
  logger::LogTables log;
  int n = 0;
  for (const std::string& r : records) logger::IndexLoggedQso(log, ++n, r);
  log.totalQsos = n;
  return log;
}

// `count` QSOs on one band with the calls the format numbers.
std::vector<std::string> NumberedCalls(int count, int band, const char* format) {
  std::vector<std::string> records;
  for (int i = 0; i < count; ++i) {
    char call[16];
    std::snprintf(call, sizeof call, format, i);
    records.push_back(Qso(band, call));
  }
  return records;
}

std::string Entry(const std::string& call, const std::string& bands) {
  std::string e = call;
  e.resize(12, ' ');
  return e + bands;
}

TEST(BandLists, OneEntryPerCallAsLoggedWithTheBandsOfItsQsosThatCount) {
  const logger::LogTables log = LogOf({
      Qso(1, "DL1ABC"), Qso(1, "DL1ABC", false, '1'),  // CW and SSB on 10 m: one band
      Qso(3, "DL1ABC"), Qso(6, "DL1ABC", true),        // the dupe sets no band
      Qso(2, "DL1ABC/P"),                               // compared as logged
      Qso(5, "G4ABC"),
  });
  auto calls = logger::CollectBandListCalls(log);
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls, (std::vector<std::string>{Entry("DL1ABC", "1 1   "), Entry("DL1ABC/P", " 1    "),
                                             Entry("G4ABC", "    1 ")}));
  EXPECT_EQ(logger::SelectBandList(calls, 2), (std::vector<std::string>{Entry("DL1ABC", "1 1   ")}));
  EXPECT_EQ(logger::SelectBandList(calls, 0).size(), 3u);
  EXPECT_TRUE(logger::SelectBandList(calls, 3).empty());
}

TEST(BandLists, TheTailNamesBandsWorkedOrStillMissing) {
  struct Case {
    int n;
    std::string bands;
    std::string tail;
  } cases[] = {
      {0, "1 1   ", " 2 "},   {1, "   1  ", " 40"},        {2, "1    1", " 10 160"}, {3, "111   ", ""},
      {4, "1 11 1", " 15 80"}, {5, "11111 ", " 160"},      {6, "111111", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(logger::BandListTail(Entry("K1ABC", c.bands), c.n), c.tail) << c.n;
}

TEST(BandLists, PastTheLimitEachNewCallReplacesTheLastEntry) {
  std::vector<std::string> records;
  for (int i = 0; i < logger::MAX_BAND_LIST_CALLS + 3; ++i) records.push_back(Qso(1, "K" + std::to_string(i) + "AB"));
  const auto calls = logger::CollectBandListCalls(LogOf(records));
  ASSERT_EQ(calls.size(), static_cast<size_t>(logger::MAX_BAND_LIST_CALLS));
  // Every entry is still a distinct call.
  auto sorted = calls;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

// The window: 22 calls a column, 44 a page; the 45th opens the next page.
TEST(BandLists, PagesOfFortyFourEntriesInTwoColumns) {
  LoggingWorld w(19);
  w.appendRecords(NumberedCalls(45, 1, "K%02dLONGCALL"));
  w.load();
  w.screen.checkpoint("first page");
  w.screen.enter();
  w.screen.checkpoint("second page");
  w.screen.enter();
  logger::ListCallsByBandCount(w.st, 1);
  EXPECT_EQ(w.screen.textAt("first page", 1, 46, 35).find("1 Band"), 14u);
  EXPECT_EQ(w.screen.textAt("first page", 3, 48, 12), "K00LONGCA 10");
  EXPECT_EQ(w.screen.textAt("first page", 24, 48, 12), "K21LONGCA 10");
  EXPECT_EQ(w.screen.textAt("first page", 3, 65, 12), "K22LONGCA 10");
  EXPECT_EQ(w.screen.textAt("first page", 24, 65, 12), "K43LONGCA 10");
  EXPECT_EQ(w.screen.textAt("first page", 25, 55, 21), " Enter for next Page ");
  EXPECT_EQ(w.screen.textAt("second page", 3, 48, 12), "K44LONGCA 10");
  EXPECT_EQ(w.screen.textAt("second page", 4, 48, 12), std::string(12, ' '));
  EXPECT_EQ(w.screen.textAt("second page", 25, 1, 21), " Any key to continue ");
}

TEST(BandLists, PageUpShowsTheLastNinetyTwoAndEscStops) {
  LoggingWorld w(19);
  w.appendRecords(NumberedCalls(100, 2, "K%03dAB"));
  w.load();
  w.screen.extended(73);  // Page Up after the first page
  w.screen.checkpoint("after page up");
  w.screen.esc();
  logger::ListCallsByBandCount(w.st, 0);
  EXPECT_EQ(w.screen.textAt("after page up", 3, 48, 12), "K008AB    1 ");
  EXPECT_EQ(w.st.helpViewer.pagingKeyCode, 0);  // the closing step took the Esc
  EXPECT_FALSE(w.screen.everShown(25, 1, " Any key to continue "));
}

}  // namespace
