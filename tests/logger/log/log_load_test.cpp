#include "logger/log/log_load.h"

#include <gtest/gtest.h>

#include <map>

#include "console/basic_text.h"
#include "logger/log/band_select.h"
#include "refdata/callsign_hash.h"
#include "logger/startup/contest_choice.h"
#include "logger/entry/entry_line_layout.h"
#include "logger/log/log_tables.h"
#include "logger/log/qso_record_composer.h"
#include "logger/startup/start_contest.h"
#include "contest/utc_time.h"
#include "tests/logger/support/log_fixture.h"
#include "tests/logger/support/startup_screen_fixture.h"
#include "logger/shared_names.h"

namespace {

using namespace logger;
using testing_support::GenerateLog;
using testing_support::MakeQsoRecord;
using testing_support::QsoFields;

struct LogLoad : testing_support::StartupScreen {
  LogLoad() {
    SetContestName(st, "ZQA24");
    testing_support::LoadShippedReferenceData(st);
    st.contest.station.stationMode = "CW";
    st.tk.settings.bandText = "20";
    st.tk.settings.rstsLayout = "Y";
  }

  void writeLog(const std::vector<std::string>& records, const std::string& ownCall = "ZQ9ZZZ") {
    std::string bytes = testing_support::ContestFileOf(records);
    std::string station2 = RewriteStationRecord(std::string(54, ' '), 2, ownCall);
    bytes.replace(56, 54, station2);
    writeFile("ZQA24.ALL", bytes);
    st.contest.status = ParseLogStatusRecord(bytes.substr(0, 54));
  }

  Outcome reload() {
    return run([](LoggerState& s) { ReloadContestFile(s); });
  }

  std::vector<std::string> fewQsos(int count) {
    std::vector<std::string> records;
    for (int n = 1; n <= count; ++n) records.push_back(MakeQsoRecord(QsoFields{}, n));
    return records;
  }
};

// The in-memory log as a plain walk over the records computes it.
struct Recount {
  std::array<BandTally, 6> bands{};
  int qsos = 0, dupes = 0, mults = 0;
  int32_t points = 0;
  std::map<std::pair<int, int>, std::vector<int>> countryLists, provinceLists;
  std::map<int, std::vector<int>> chains, starts, ends;
  std::set<std::pair<int, int>> countryFlags, provinceFlags;

  explicit Recount(const std::vector<std::string>& records) {
    for (size_t i = 0; i < records.size(); ++i) {
      const std::string& r = records[i];
      const int n = static_cast<int>(i) + 1;
      const int band = r[1] - '0';
      const bool dupe = r[43] == 'D';
      const int m = (r[44] == 'M') + (r[45] == 'M');
      const int pts = std::stoi(r.substr(52, 2));
      const int country = std::stoi(r.substr(40, 3));
      const int province = r[50] == ' ' ? 0 : static_cast<unsigned char>(r[50]) - 40;
      BandTally& b = bands[static_cast<size_t>(band - 1)];
      ++qsos;
      ++b.qsos;
      mults += m;
      b.mults += m;
      if (dupe) {
        ++dupes;
        ++b.dupes;
      } else {
        points += pts;
        b.points += pts;
      }
      countryLists[{band, country}].push_back(n);
      if (province > 0) provinceLists[{band, province}].push_back(n);
      if (r[45] == 'M') countryFlags.insert({country, band});
      if (r[44] == 'M') provinceFlags.insert({province, band});
      std::string call = r.substr(2, 12);
      int bucket = 0;
      HashWorkedCall(call, bucket);
      chains[bucket].push_back(n);
      std::string trimmed = Trim(call), start = trimmed;
      HashCallStart(start, bucket);
      starts[bucket].push_back(n);
      HashCallEnd(trimmed, bucket);
      ends[bucket].push_back(n);
    }
  }
};

void ExpectMatchesRecount(const LoggerState& st, const std::vector<std::string>& records) {
  const LogTables& log = st.logTables;
  const Recount want(records);
  EXPECT_EQ(log.totalQsos, want.qsos);
  EXPECT_EQ(log.totalDupes, want.dupes);
  EXPECT_EQ(log.totalMults, want.mults);
  EXPECT_EQ(log.totalPoints, want.points);
  for (int band = 1; band <= 6; ++band) EXPECT_EQ(log.bandTally(band), want.bands[static_cast<size_t>(band - 1)]);
  for (size_t n = 1; n <= records.size(); ++n) ASSERT_EQ(log.qsoTable[n], records[n - 1]) << n;

  for (int band = 1; band <= 6; ++band) {
    for (int c = 0; c <= MAX_COUNTRIES; ++c) {
      auto it = want.countryLists.find({band, c});
      ASSERT_EQ(QsoNumbers(log.countryQsoList(band, c)), it == want.countryLists.end() ? std::vector<int>{} : it->second);
      if (c >= 1 && c <= st.countryTable.count) {
        ASSERT_EQ(st.countryBandFlags.entry(c)[static_cast<size_t>(band - 1)] == '1', want.countryFlags.count({c, band}) > 0);
      }
    }
    for (int p = 1; p <= MAX_MULTIPLIERS; ++p) {
      auto it = want.provinceLists.find({band, p});
      ASSERT_EQ(QsoNumbers(log.provinceQsoList(band, p)), it == want.provinceLists.end() ? std::vector<int>{} : it->second);
    }
    for (int p = 1; p <= st.provinceTable.provinceCount; ++p) {
      ASSERT_EQ(st.provinceTable.provinceEntries[static_cast<size_t>(p)][static_cast<size_t>(band - 1)] == '1',
                want.provinceFlags.count({p, band}) > 0);
    }
  }
  for (int b = 1; b <= kWorkedCallHashBuckets; ++b) {
    auto it = want.chains.find(b);
    std::vector<int> chain = it == want.chains.end() ? std::vector<int>{} : it->second;
    ASSERT_EQ(WorkedCallChain(log, b), chain) << b;
    ASSERT_EQ(log.callBucketLast[static_cast<size_t>(b)], chain.empty() ? 0 : chain.back());
    for (size_t i = 0; i < chain.size(); ++i) {
      ASSERT_EQ(log.qsoBucketPrev[static_cast<size_t>(chain[i])], i == 0 ? 0 : chain[i - 1]);
    }
  }
  for (int b = 0; b <= kCallIndexBuckets; ++b) {
    auto s = want.starts.find(b), e = want.ends.find(b);
    ASSERT_EQ(QsoNumbers(log.callStartIndex[static_cast<size_t>(b)]), s == want.starts.end() ? std::vector<int>{} : s->second);
    ASSERT_EQ(QsoNumbers(log.callEndIndex[static_cast<size_t>(b)]), e == want.ends.end() ? std::vector<int>{} : e->second);
  }
}

TEST_F(LogLoad, EmptyFileLoadsWithEverythingZero) {
  writeLog({}, "ZQ1ABC");
  ASSERT_EQ(reload(), kReturned);
  EXPECT_EQ(st.logTables.totalQsos, 0);
  EXPECT_EQ(st.logTables.totalPoints, 0);
  EXPECT_EQ(st.nextQsoNumber, 1);
  EXPECT_TRUE(st.contest.logLoaded);
  EXPECT_EQ(st.contest.station.ownCall, "ZQ1ABC");
  EXPECT_TRUE(shown(11, 22, "Please wait - loading QSO        "));
}

TEST_F(LogLoad, TwentyThousandQsosAgreeWithARecount) {
  std::vector<std::string> records = GenerateLog(MAX_QSOS, st.countryTable.count, st.provinceTable.provinceCount);
  writeLog(records);
  ASSERT_EQ(reload(), kReturned);
  EXPECT_EQ(st.nextQsoNumber, MAX_QSOS + 1);
  EXPECT_GT(st.logTables.totalDupes, 0);
  EXPECT_GT(st.logTables.totalMults, 0);
  ExpectMatchesRecount(st, records);
  EXPECT_EQ(now(11, 47, 7), " 20000 ");
  EXPECT_EQ(st.tk.lastCall, Trim(records.back().substr(2, 12)));
  EXPECT_FALSE(st.session.editsLocked);
}

TEST_F(LogLoad, OneQsoPastTheLimitEndsTheProgramBeforeItIsStored) {
  std::vector<std::string> records = GenerateLog(MAX_QSOS + 1, st.countryTable.count, st.provinceTable.provinceCount);
  writeLog(records);
  EXPECT_EQ(reload(), kEnded);
  EXPECT_EQ(st.nextQsoNumber, MAX_QSOS + 1);
  EXPECT_EQ(st.logTables.totalQsos, MAX_QSOS);
  EXPECT_EQ(st.logTables.qsoTable.size(), static_cast<size_t>(MAX_QSOS + 1));
  EXPECT_TRUE(shown(12, 13, "The log holds 20000 QSOs"));
  EXPECT_FALSE(st.contest.logLoaded);
}

// A logged QSO the way the commit enters it: tallies and marks, the record,
// then the per-band lists.
void LogLikeTheCommit(LoggerState& st, const std::string& call, int country, int province, int points) {
  LogTables& log = st.logTables;
  const int band = st.tk.settings.bandIndex;
  int bucket = 0;
  HashWorkedCall(call, bucket);
  bool dupe = false;
  for (int q : WorkedCallChain(log, bucket)) {
    const std::string& r = log.qsoTable[static_cast<size_t>(q)];
    dupe = dupe || (r[1] - '0' == band && NormalisedCall(r.substr(2, 12)) == NormalisedCall(call));
  }
  const bool newCountry = !dupe && st.countryBandFlags.entry(country)[static_cast<size_t>(band - 1)] == '0';
  const bool newProvince =
      !dupe && province > 0 && st.provinceTable.provinceEntries[static_cast<size_t>(province)][static_cast<size_t>(band - 1)] == '0';
  ++log.totalQsos;
  BandTally& t = log.bandTally(band);
  ++t.qsos;
  if (dupe) {
    ++log.totalDupes;
    ++t.dupes;
  } else {
    log.totalPoints += points;
    t.points += points;
  }
  log.totalMults += newCountry + newProvince;
  t.mults += newCountry + newProvince;
  if (newProvince) SetProvinceBandFlag(st.provinceTable, province, band);
  if (newCountry) SetCountryBandFlag(st.countryBandFlags, country, band);

  QsoRecordInputs in;
  in.enteredCall = call;
  in.reportSent = "599";
  in.serialText = "0001";
  in.provinceCodeChar = province > 0 ? std::string(1, ProvinceCodeChar(province)) : "";
  in.currentCountry = country;
  in.isDupe = dupe;
  in.newCountryMult = newCountry;
  in.newProvinceMult = newProvince;
  in.points = points;
  ASSERT_TRUE(AppendQsoRecord(st, in));
  if (province > 0) AppendQsoNumber(log.provinceQsoList(band, province), log.totalQsos);
  AppendQsoNumber(log.countryQsoList(band, country), log.totalQsos);
  ++st.nextQsoNumber;
}

TEST_F(LogLoad, ReloadingWhatTheLoggerWroteGivesTheSameState) {
  writeLog(GenerateLog(3000, st.countryTable.count, st.provinceTable.provinceCount));
  ASSERT_EQ(reload(), kReturned);
  struct Logged {
    const char* call;
    int band, country, province, points;
  };
  const Logged more[] = {
      {"ZQ1NEW", 3, 5, 2, 10}, {"ZQ1NEW", 3, 5, 2, 10}, {"ZQ1NEW/P", 4, 5, 2, 10}, {"DL9XYZ", 1, 300, 0, 3},
      {"W1AW", 6, 200, 0, 1},  {"ZQ2ABC", 2, 7, 11, 10},
  };
  for (const Logged& q : more) {
    st.tk.settings.bandText = std::to_string(std::array{10, 15, 20, 40, 80, 160}[static_cast<size_t>(q.band - 1)]);
    SelectBand(st);
    LogLikeTheCommit(st, q.call, q.country, q.province, q.points);
  }

  testing_support::FrameRecordingBackend screen2;
  platform::Console con2(screen2, 25, 80);
  LoggerState restarted(con2, clock, tones);
  restarted.workDir = st.workDir;
  SetContestName(restarted, "ZQA24");
  testing_support::LoadShippedReferenceData(restarted);
  restarted.contest.station.stationMode = "CW";
  restarted.tk.settings.bandText = "20";
  restarted.contest.status = ParseLogStatusRecord(fileBytes("ZQA24.ALL").substr(0, 54));
  ReloadContestFile(restarted);

  const LogTables& a = st.logTables;
  const LogTables& b = restarted.logTables;
  EXPECT_EQ(b.totalQsos, 3006);
  EXPECT_EQ(b.totalPoints * std::max(b.totalMults, 1), a.totalPoints * std::max(a.totalMults, 1));
  EXPECT_EQ(b.totalDupes, a.totalDupes);
  EXPECT_EQ(b.bandTallies, a.bandTallies);
  EXPECT_EQ(b.qsoTable, a.qsoTable);
  EXPECT_EQ(b.callBucketFirst, a.callBucketFirst);
  EXPECT_EQ(b.callBucketLast, a.callBucketLast);
  EXPECT_EQ(b.qsoBucketNext, a.qsoBucketNext);
  EXPECT_EQ(b.qsoBucketPrev, a.qsoBucketPrev);
  EXPECT_EQ(b.callStartIndex, a.callStartIndex);
  EXPECT_EQ(b.callEndIndex, a.callEndIndex);
  EXPECT_EQ(b.countryQsoLists, a.countryQsoLists);
  EXPECT_EQ(b.provinceQsoLists, a.provinceQsoLists);
  EXPECT_EQ(restarted.countryBandFlags.entries, st.countryBandFlags.entries);
  EXPECT_EQ(restarted.provinceTable.provinceEntries, st.provinceTable.provinceEntries);
  EXPECT_EQ(restarted.nextQsoNumber, st.nextQsoNumber);
}

TEST_F(LogLoad, EdgeCasesOfTheRecordLoop) {
  QsoFields dupe{.band = 2, .call = "G4AAA", .dupe = true, .points = 3};
  QsoFields first{.band = 3, .call = "ZQ1ABC", .country = 12, .province = 4, .provinceMult = true, .countryMult = true, .points = 10};
  QsoFields second{.band = 5, .call = "ZQ1ABC", .country = 12, .points = 10};
  QsoFields farCountry{.band = 1, .call = "K1ZZ", .country = 700, .points = 1};
  QsoFields badProvince{.band = 1, .call = "K2ZZ", .country = 3, .province = 150, .provinceMult = true, .points = 1};
  writeLog({MakeQsoRecord(dupe, 1), MakeQsoRecord(first, 2), MakeQsoRecord(second, 3), MakeQsoRecord(farCountry, 4),
            MakeQsoRecord(badProvince, 5)});
  ASSERT_EQ(reload(), kReturned);
  const LogTables& log = st.logTables;

  EXPECT_EQ(log.bandTally(2), (BandTally{.qsos = 1, .mults = 0, .dupes = 1, .points = 0}));
  EXPECT_EQ(log.totalPoints, 22);

  int bucket = 0;
  HashWorkedCall("ZQ1ABC", bucket);
  EXPECT_EQ(WorkedCallChain(log, bucket), (std::vector<int>{2, 3}));
  EXPECT_EQ(log.qsoBucketPrev[3], 2);
  EXPECT_EQ(log.qsoBucketNext[2], 3);

  EXPECT_EQ(QsoNumbers(log.provinceQsoList(3, 4)), std::vector<int>{2});
  EXPECT_EQ(QsoNumbers(log.provinceQsoList(5, 0)), std::vector<int>{}) << "a blank province is in no list";
  EXPECT_EQ(st.provinceTable.provinceEntries[4].substr(0, 6), "001000");
  EXPECT_EQ(st.countryBandFlags.entry(12).substr(0, 6), "001000");

  for (int c = 0; c <= MAX_COUNTRIES; ++c) EXPECT_EQ(QsoNumbers(log.countryQsoList(1, c)).size(), c == 3 ? 1u : 0u);
  EXPECT_EQ(log.totalQsos, 5);
  EXPECT_EQ(log.qsoTable[4].substr(2, 4), "K1ZZ");
}

TEST_F(LogLoad, OutOfSequenceNumbersWarnOnceAndLoadEveryRecord) {
  writeLog({MakeQsoRecord({.call = "A1AA"}, 1), MakeQsoRecord({.call = "B1BB"}, 2), MakeQsoRecord({.call = "C1CC"}, 4),
            MakeQsoRecord({.call = "D1DD"}, 7)});
  ASSERT_EQ(reload(), kReturned);
  EXPECT_TRUE(shown(20, 1, " This file has been edited by another program - some QSOs are out of sequence."));
  // The second sentence follows directly and runs on into row 23.
  EXPECT_TRUE(shown(22, 1, " You may continue to log additional QSOs, but do not try to edit earlier QSOs. I"));
  EXPECT_TRUE(shown(23, 1, "f you do, you could corrupt your log file."));
  EXPECT_EQ(clock.totalSleptMs() >= 2000, true);
  EXPECT_EQ(st.logTables.totalQsos, 4);
  EXPECT_EQ(st.logTables.qsoTable[3].substr(2, 4), "C1CC");
  EXPECT_EQ(QsoNumbers(st.logTables.countryQsoList(3, 1)), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(LogLoad, LongLinesAreCutAndLockEditsWithOneWarning) {
  std::vector<std::string> records = fewQsos(3);
  records[0] += "X";
  records[2] += "YZ";
  writeLog(records);
  ASSERT_EQ(reload(), kReturned);
  EXPECT_TRUE(shown(25, 1, "QSO Record 1 has an invalid character count - 55 "));
  EXPECT_FALSE(shown(25, 1, "QSO Record 3"));
  EXPECT_TRUE(shown(25, 2, "You may continue logging, but edits are not permitted."));
  EXPECT_TRUE(st.session.editsLocked);
  EXPECT_EQ(st.logTables.qsoTable[1], MakeQsoRecord(QsoFields{}, 1));
  EXPECT_EQ(st.logTables.totalQsos, 3);
}

TEST_F(LogLoad, AShortLineEndsTheProgram) {
  std::vector<std::string> records = fewQsos(3);
  records[2].resize(50);
  writeLog(records);
  EXPECT_EQ(reload(), kEnded);
  EXPECT_TRUE(shown(25, 1, " Error loading QSO 3   Length is 50 - it should be 54"));
  EXPECT_GE(clock.totalSleptMs(), 10000);
  EXPECT_FALSE(st.contest.logLoaded);
}

TEST_F(LogLoad, ABadBandDigitShutsDownAsEndDoes) {
  std::vector<std::string> records = fewQsos(3);
  records[1][1] = '7';
  writeLog(records);
  int shutdowns = 0;
  st.tk.shutDown = [&] { ++shutdowns; };
  EXPECT_EQ(reload(), kEnded);
  EXPECT_TRUE(shown(25, 1, " Invalid Band No. when loading QSO 2"));
  EXPECT_EQ(shutdowns, 1);
  EXPECT_GE(tones.calls.size(), 2u);
  for (int band = 1; band <= 6; ++band) EXPECT_EQ(st.logTables.bandTally(band).qsos, band == 3 ? 1 : 0);
}

TEST_F(LogLoad, ANewCountryOutsideTheCountryFileEndsTheProgram) {
  QsoFields unknown{.country = st.countryTable.count + 1, .countryMult = true};
  writeLog({MakeQsoRecord(QsoFields{}, 1), MakeQsoRecord(unknown, 2)});
  // The message stays until a key, and goes to standard error after it.
  EXPECT_EQ(reload(), kWaitingForKeys);
  const std::string message = "Country reference number " + console::JoinedNumber(unknown.country) +
                              " from QSO 2 not present in the .CTY file";
  EXPECT_EQ(now(12, 1, static_cast<int>(message.size()) + 1), message + " ");
  EXPECT_EQ(now(14, 1, 22), "Press any key to exit ");
  screen.esc();
  try {
    LoadQsoRecords(st, testing_support::ContestFileOf({MakeQsoRecord(unknown, 1)}).substr(12 * 56));
    ADD_FAILURE() << "the load went on";
  } catch (const console::ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 1);
    EXPECT_EQ(end.errorText, "Country reference number " + console::JoinedNumber(unknown.country) +
                                 " from QSO 1 not present in the .CTY file");
  }
  EXPECT_EQ(st.countryBandFlags.entries.size(), static_cast<size_t>(st.countryTable.count + 1));
}

TEST_F(LogLoad, TheReloadPreparesTheRunOnce) {
  writeLog(fewQsos(2));
  st.contest.status.saveStamp = SecondsOfYear(3, 1, 9, 0, 0);  // an hour before the clock
  st.contest.status.offAirSeconds = 100;
  ASSERT_EQ(reload(), kReturned);
  EXPECT_EQ(st.contest.status.offAirSeconds, 100 + 3600);
  EXPECT_EQ(st.tk.settings.bandIndex, 3);
  EXPECT_EQ(st.session.bandDigit, "3");
  EXPECT_EQ(st.session.modeDigit, "0");
  EXPECT_EQ(st.session.reportSent, "599");

  st.contest.station.stationMode = "SSB";
  st.tk.settings.bandText = "B80";
  st.tk.settings.rstsLayout = "N";
  ASSERT_EQ(reload(), kReturned);
  EXPECT_EQ(st.contest.status.offAirSeconds, 100 + 3600) << "the gap is counted once per run";
  EXPECT_EQ(st.logTables.totalQsos, 2) << "the log is loaded once per run";
  EXPECT_EQ(st.session.modeDigit, "1");
  EXPECT_EQ(st.session.defaultReport, "59");
  EXPECT_EQ(st.tk.settings.bandText, "80");
  EXPECT_EQ(st.session.bandDigit, "5");
  EXPECT_EQ(st.session.entryLine.serialCol, 39);
}

TEST_F(LogLoad, OffAirGapAcrossTheNewYear) {
  writeLog({});
  clock.set({2025, 1, 1, 0, 10, 0});
  st.contest.status.saveStamp = SecondsOfYear(12, 31, 23, 50, 0);
  ASSERT_EQ(reload(), kReturned);
  EXPECT_EQ(st.contest.status.offAirSeconds, 20 * 60);
}

TEST_F(LogLoad, ANewFileCountsNoOffAirTime) {
  writeLog({});
  st.contest.newFile = true;
  st.contest.status.saveStamp = 0;
  ASSERT_EQ(reload(), kReturned);
  EXPECT_EQ(st.contest.status.offAirSeconds, 0);
}

TEST_F(LogLoad, AnUnknownModeIsReportedAndLoadingGoesOn) {
  writeLog(fewQsos(1));
  st.contest.station.stationMode = "RTTY";
  ASSERT_EQ(reload(), kReturned);
  EXPECT_TRUE(shown(25, 1, "300 - CHECK MODE"));
  EXPECT_EQ(st.logTables.totalQsos, 1);
}

TEST_F(LogLoad, OfflineEntryStopsBeforeTheBandAndMode) {
  writeLog(fewQsos(1));
  ASSERT_EQ(reload(), kReturned);
  st.tk.settings.onlineMode = 0;
  st.tk.settings.bandText = "40";
  ASSERT_EQ(reload(), kReturned);
  EXPECT_EQ(st.tk.settings.bandIndex, 3);
}

TEST(SelectBand, BandTextsAndWords) {
  struct Case {
    std::string text;
    int contestType;
    std::string bandText;
    int index;
  };
  const Case cases[] = {
      {"B160", ENTRANT_DX, "160", 6}, {"160", 21, "20", 3}, {"B160", 22, "20", 3}, {"", ENTRANT_ON, "20", 3},
      {"B10", ENTRANT_ON, "10", 1},   {"15", ENTRANT_ON, "15", 2}, {"B40", ENTRANT_ON, "40", 4},
  };
  for (const Case& c : cases) {
    testing_support::FrameRecordingBackend screen;
    platform::VirtualClock clock;
    platform::Console con(screen, 25, 80);
    platform::RecordingTones tones(clock);
    LoggerState st(con, clock, tones);
    st.tk.settings.bandText = c.text;
    st.contest.status.contestType = c.contestType;
    SelectBand(st);
    EXPECT_EQ(st.tk.settings.bandText, c.bandText) << c.text;
    EXPECT_EQ(st.tk.settings.bandIndex, c.index) << c.text;
    EXPECT_EQ(st.session.bandDigit, std::to_string(c.index)) << c.text;
  }
}

TEST(EntryLineLayout, ColumnsFollowTheReportSetting) {
  EntryLineLayout y = EntryLineLayoutFor("Y");
  EXPECT_EQ((std::array{y.reportReceivedCol, y.serialCol, y.provinceCol, y.lineEndCol}), (std::array{31, 35, 36, 44}));
  EntryLineLayout n = EntryLineLayoutFor("N");
  EXPECT_EQ((std::array{n.reportReceivedCol, n.serialCol, n.provinceCol, n.lineEndCol}), (std::array{35, 39, 40, 48}));
  EXPECT_EQ((std::array{n.bandCol, n.timeCol, n.qsoNumberCol, n.callCol, n.reportSentCol}), (std::array{2, 6, 12, 18, 31}));
}

TEST_F(LogLoad, ATypedSentReportSurvivesARelayout) {
  st.session.defaultReport = "599";
  st.session.reportSent = "579";
  st.session.reportSentTyped = true;
  SetEntryLineLayout(st);
  EXPECT_EQ(st.session.reportSent, "579");
  st.session.reportSentTyped = false;
  SetEntryLineLayout(st);
  EXPECT_EQ(st.session.reportSent, "599");
}

TEST_F(LogLoad, AnAppendThatFailsLeavesTheQsoUnlogged) {
  writeLog({});
  ASSERT_EQ(reload(), kReturned);
  st.contest.contestFilePath = dir.file("gone/ZQA24.ALL");
  st.logTables.totalQsos = 1;
  QsoRecordInputs in;
  in.enteredCall = "DL1ABC";
  screen.esc();  // the message waits for a key
  EXPECT_FALSE(AppendQsoRecord(st, in));
  EXPECT_EQ(screen.pendingKeys(), 0u);
  EXPECT_EQ(st.logTables.qsoTable[1], "");
  int bucket = 0;
  HashWorkedCall("DL1ABC", bucket);
  EXPECT_EQ(WorkedCallChain(st.logTables, bucket), std::vector<int>{});
  EXPECT_TRUE(shown(25, 2, " Cannot write ZQA24.ALL - check the disk "));
}

TEST_F(LogLoad, AnAppendedQsoIsOnDiskAndInTheLog) {
  writeLog({});
  ASSERT_EQ(reload(), kReturned);
  st.logTables.totalQsos = 1;
  QsoRecordInputs in;
  in.enteredCall = "PA/DL1ABC";
  in.reportSent = "599";
  in.provinceCodeChar = std::string(1, ProvinceCodeChar(1));
  in.enteredExchange = "an";
  ASSERT_TRUE(AppendQsoRecord(st, in));
  const std::string rec = st.logTables.qsoTable[1];
  EXPECT_EQ(fileBytes("ZQA24.ALL").substr(12 * 56), rec + "\r\n");
  EXPECT_EQ(st.session.newRecord, rec);
  EXPECT_EQ(st.tk.fieldInput.loggedCall, "PA/DL1ABC");
  EXPECT_EQ(rec.substr(36, 3), "AN ");
  EXPECT_EQ(rec.substr(14, 12), "010324100000");
  int bucket = 0;
  HashWorkedCall("DL1ABC", bucket);
  EXPECT_EQ(WorkedCallChain(st.logTables, bucket), std::vector<int>{1});
  std::string start = "PADL1ABC";
  HashCallStart(start, bucket);
  EXPECT_EQ(QsoNumbers(st.logTables.callStartIndex[static_cast<size_t>(bucket)]), std::vector<int>{1});
}

}  // namespace

namespace {

using namespace logger;

TEST_F(LogLoad, TheStartUpLoadsAnExistingLog) {
  QsoFields newCountry{.band = 3, .call = "DL1ABC", .country = 5, .countryMult = true, .points = 2};
  std::vector<std::string> records = {MakeQsoRecord(newCountry, 1), MakeQsoRecord({.band = 4, .call = "DL1ABC"}, 2),
                                      MakeQsoRecord({.band = 3, .call = "DL1ABC", .dupe = true}, 3)};
  std::string bytes = testing_support::ContestFileOf(records, ENTRANT_ON);
  auto station = [&](int record, const std::string& value) {
    bytes.replace(static_cast<size_t>(RecordOffset(record)), 54, RewriteStationRecord(std::string(54, ' '), record, value));
  };
  station(2, "ZQ9OLD");
  station(9, "CW");
  station(10, "AN");
  writeFile("ZQA24.ALL", bytes);
  screen.type("zqa24");
  screen.enter();
  platform::KeyEvent ctrlEnter = platform::CharKey(10);
  ctrlEnter.controlKeyState = platform::kLeftCtrl;
  screen.key(ctrlEnter);

  st.contest = {};
  st.countryBandFlags = {};
  // The start-up ends in the logging screen, which waits for the first call.
  EXPECT_EQ(run([](LoggerState& s) { StartContest(s); }), kWaitingForKeys);
  EXPECT_TRUE(st.contest.logLoaded);
  EXPECT_EQ(st.logTables.totalQsos, 3);
  EXPECT_EQ(st.logTables.totalDupes, 1);
  EXPECT_EQ(st.nextQsoNumber, 4);
  EXPECT_EQ(st.contest.station.ownCall, "ZQ9OLD");
  EXPECT_EQ(st.countryBandFlags.entry(5).substr(0, 6), "001000");
  EXPECT_EQ(st.session.modeDigit, "0");
  EXPECT_EQ(st.tk.lastCall, "DL1ABC");
}

}  // namespace
