// Every writer of the logger under the faults a disk and a device give: a
// short write, a disk that fills in the middle of a write, ENOSPC, EIO and a
// flush that fails. A short write that the disk can still finish is finished;
// every other fault leaves the file as it was, byte for byte, and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/configuration.h"
#include "contest/audit_trail.h"
#include "contest/contest_file.h"
#include "logger/log/audit_writer.h"
#include "logger/log/backup.h"
#include "logger/log/contest_file_access.h"
#include "logger/startup/contest_choice.h"
#include "logger/startup/station_form.h"
#include "platform/test_files.h"
#include "tests/support/generated_log.h"
#include "logger/startup/contest_choice.h"
#include "tests/logger/support/logging_world.h"
#include "tests/logger/support/startup_screen_fixture.h"

namespace {

using namespace logger;
using platform::FaultPlan;
using platform::FileFault;

struct FaultCase {
  const char* name;
  FaultPlan plan;
  bool writerSucceeds;  // the write can still be finished
};

const FaultCase kFaults[] = {
    {"ShortWrite", {FileFault::kShortWrite, 1, 8, false}, true},
    {"DiskFillsDuringTheWrite", {FileFault::kDiskFull, 1, 8, true}, false},
    {"NoSpace", {FileFault::kNoSpace, 1, 0, false}, false},
    {"IoError", {FileFault::kIoError, 1, 0, false}, false},
    {"FlushFails", {FileFault::kSyncError, 1, 0, false}, false},
};

struct FileFaults : testing_support::StartupScreen {
  FileFaults() {
    EXPECT_TRUE(SetContestName(st, "ZQA24"));
    std::vector<std::string> qsos;
    for (int n = 1; n <= 3; ++n) qsos.push_back(testing_support::MakeQsoRecord(testing_support::QsoFields{}, n));
    writeFile("ZQA24.ALL", testing_support::ContestFileOf(qsos));
    writeFile("ZQA24.AUD", qsos[0] + "\r\n" + qsos[1] + "\r\n" + qsos[2] + "\r\n");
    writeFile("QM.INI", "QM_WPM      =32\r\n");
    st.contest.status = ParseLogStatusRecord(fileBytes("ZQA24.ALL").substr(0, 54));
    st.contest.station.ownCall = "ON4ABC";
    st.contest.station.operatorName = "Ann";
    st.nextQsoNumber = 4;
    st.tk.fileBackend = &faulty;
  }
  platform::FaultyFileBackend faulty;
};

// One writer of the logger: what it writes, which files it must keep whole,
// and how it reports.
struct Writer {
  const char* name;
  std::vector<std::string> files;  // relative to the working directory
  std::function<bool(FileFaults&)> write;
  bool waitsForKey;  // its message stays until a key
};

std::string Record(int n) { return testing_support::MakeQsoRecord(testing_support::QsoFields{}, n); }

const Writer kWriters[] = {
    {"QsoAppend", {"ZQA24.ALL"}, [](FileFaults& f) { return AppendQsoRecordLine(f.st, Record(4)); }, true},
    {"StatusRecord", {"ZQA24.ALL"}, [](FileFaults& f) { return WriteLogStatusRecord(f.st); }, true},
    {"StationRecords", {"ZQA24.ALL"}, [](FileFaults& f) { return WriteStationRecords(f.st); }, true},
    {"AuditAppend",
     {"ZQA24.AUD"},
     [](FileFaults& f) {
       std::string note;
       const size_t before = f.fileBytes("ZQA24.AUD").size();
       WriteAuditRecord(f.st, contest::kAuditLogged, Record(4), note, 0);
       return f.fileBytes("ZQA24.AUD").size() == before + 56;
     },
     false},
    {"ConfigurationSave",
     {"QM.INI"},
     [](FileFaults& f) { return console::SaveConfiguration(f.st.tk, f.dir.path()); },
     false},
    {"BackupCopy",
     {"B/ZQA24.ALB", "B/ZQA24.AUB"},
     [](FileFaults& f) { return CopyContestFilesTo(f.st, f.dir.file("B")) == platform::FileResult::kOk; },
     false},
};

void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

class EveryWriter : public FileFaults, public ::testing::WithParamInterface<Writer> {};

TEST_P(EveryWriter, KeepsItsFilesWholeUnderEachFault) {
  const Writer& w = GetParam();
  std::filesystem::create_directory(dir.file("B"));
  writeFile("B/ZQA24.ALB", "an older copy\r\n");
  writeFile("B/ZQA24.AUB", "an older copy\r\n");
  for (const FaultCase& fault : kFaults) {
    SCOPED_TRACE(fault.name);
    std::vector<std::string> before;
    for (const std::string& name : w.files) before.push_back(fileBytes(name));
    if (w.waitsForKey) screen.esc();
    faulty.plan(fault.plan);
    bool ok = false;
    ASSERT_EQ(run([&](LoggerState&) { ok = w.write(*this); }), kReturned);
    faulty.clear();
    EXPECT_EQ(ok, fault.writerSucceeds);
    EXPECT_EQ(screen.pendingKeys(), fault.writerSucceeds && w.waitsForKey ? 1u : 0u);
    screen.flushInput();
    if (fault.writerSucceeds) continue;
    for (size_t i = 0; i < w.files.size(); ++i) EXPECT_EQ(fileBytes(w.files[i]), before[i]) << w.files[i];
    // No temporary file is left beside the one kept whole.
    for (const std::string& name : {std::string("B"), std::string(".")})
      for (const auto& entry : std::filesystem::directory_iterator(dir.file(name)))
        EXPECT_EQ(entry.path().filename().string().find('~'), std::string::npos) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Logger, EveryWriter, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& p) { return std::string(p.param.name); });

TEST_F(FileFaults, AFailedQsoAppendSaysSoUntilAKeyIsPressed) {
  screen.esc();
  faulty.plan({FileFault::kNoSpace, 1, 0, true});
  EXPECT_FALSE(AppendQsoRecordLine(st, Record(4)));
  EXPECT_EQ(now(25, 2, 41), " Cannot write ZQA24.ALL - check the disk ");
  EXPECT_EQ(screen.pendingKeys(), 0u);
}

TEST_F(FileFaults, ANewAuditFileIsCreatedWholeOrNotAtAll) {
  ASSERT_EQ(platform::RemoveFile(dir.file("ZQA24.AUD")), platform::FileResult::kOk);
  faulty.plan({FileFault::kDiskFull, 1, 8, true});
  std::string note;
  WriteAuditRecord(st, contest::kAuditLogged, Record(1), note, 0);
  EXPECT_FALSE(platform::FileExists(dir.file("ZQA24.AUD")));
  faulty.clear();
  WriteAuditRecord(st, contest::kAuditLogged, Record(1), note, 0);
  EXPECT_EQ(fileBytes("ZQA24.AUD"), Record(1) + "\r\n");
}

TEST(DiskFull, AQsoCaughtByAFullDiskIsOfferedAgainAndTheFileReloads) {
  testing_support::LoggingWorld w(20);
  w.load();
  platform::FaultyFileBackend faulty;
  w.st.tk.fileBackend = &faulty;
  // The disk fills eight bytes into the record; the operator frees space,
  // presses a key, and logs the QSO again.
  faulty.plan({FileFault::kDiskFull, 1, 8, false});
  w.call("DL1ABC");
  w.line("5");
  w.screen.checkpoint("full");
  w.screen.esc();
  w.screen.checkpoint("offered again");
  w.screen.enter();
  w.line("5");
  w.call("DL2XYZ");
  w.line("7");
  w.end();
  ASSERT_EQ(w.runLogging(), testing_support::LoggingWorld::kEnded);
  EXPECT_EQ(w.screen.textAt("full", 25, 2, 41), " Cannot write ZQA24.ALL - check the disk ");
  EXPECT_EQ(w.screen.textAt("offered again", 23, 18, 12), "DL1ABC......");

  const std::string bytes = w.contestFile();
  EXPECT_TRUE(CheckContestFileLines(bytes).ok);
  ASSERT_EQ(w.qsoCount(), 2);
  EXPECT_EQ(w.qso(1).substr(2, 12), "DL1ABC      ");
  EXPECT_EQ(w.qso(1).substr(46, 4), "0001");
  EXPECT_EQ(w.qso(2).substr(46, 4), "0002");
  EXPECT_EQ(ParseLogStatusRecord(bytes.substr(0, 54)).savedQsoCount, 2);

  testing_support::LoggingWorld again(20);
  again.dir.write("ZQA24.ALL", bytes);
  again.load();
  EXPECT_EQ(again.st.logTables.totalQsos, 2);
  EXPECT_EQ(again.st.nextQsoNumber, 3);
  EXPECT_EQ(again.st.logTables.qsoTable[2], bytes.substr(13 * 56, 54));
}

}  // namespace
