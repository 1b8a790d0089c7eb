// A loaded contest on the scripted console, for the logging screen: a fresh
// directory with the shipped country and multiplier files, a contest file of
// the entrant class, the configuration defaults, and the log loaded as the
// start-up leaves it. Checkpoints in the key script keep the screen as it
// stood before a given key was taken.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "console/configuration.h"
#include "console/program_end.h"
#include "logger/startup/contest_choice.h"
#include "contest/contest_file.h"
#include "refdata/country_band_flags.h"
#include "logger/startup/country_file_loader.h"
#include "logger/log/log_load.h"
#include "logger/logger_state.h"
#include "refdata/multiplier_file.h"
#include "logger/startup/start_contest.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/test_console.h"
#include "platform/sound/tones.h"
#include "tests/support/temp_dir.h"
#include "logger/log/contest_file_access.h"
#include "logger/startup/reference_loaders.h"
#include "logger/shared_names.h"

namespace testing_support {

class CheckpointBackend : public platform::TestConsoleBackend {
 public:
  // An empty script is given up on sooner than by default: the logging screen
  // polls between keys all the time.
  CheckpointBackend() : TestConsoleBackend(20000) {}
  void attach(platform::Console& console) { console_ = &console; }

  // The screen as it stands when the program takes the next key scripted
  // after this call (or, with no key after it, when the program ends).
  void checkpoint(const std::string& label) { marks_.push_back({taken_ + static_cast<long>(pendingKeys()), label}); }

  // Before the next scripted key the keyboard stays quiet for `polls` polls,
  // as between an operator's keystrokes, so the callsign field's periodic
  // returns run.
  void idle(int polls) { idle_[taken_ + static_cast<long>(pendingKeys())] += polls; }

  // The farewell screen of the shutdown drops the keys typed ahead and waits
  // for one more: the end of a run on the scripted console.
  void flushInput() override {
    flushed_ = true;
    TestConsoleBackend::flushInput();
  }
  bool flushed() const { return flushed_; }

  std::optional<platform::KeyEvent> peekKey() override {
    auto it = idle_.find(taken_);
    if (it != idle_.end() && it->second > 0) {
      --it->second;
      return std::nullopt;
    }
    return TestConsoleBackend::peekKey();
  }

  std::optional<platform::KeyEvent> readKey() override {
    snapshot();
    ++taken_;
    return TestConsoleBackend::readKey();
  }
  void snapshot() {
    if (console_) console_->present();
    for (const auto& m : marks_)
      if (m.index == taken_ && !pages_.count(m.label)) pages_[m.label] = shown();
  }

  void present(const platform::Page& page, const platform::CursorState& cursor) override {
    TestConsoleBackend::present(page, cursor);
    if (frames_.empty() || !(frames_.back().cells == shown().cells)) frames_.push_back(shown());
  }
  // Whether `text` stood at the 1-based position in any presented frame.
  bool everShown(int row, int col, const std::string& text) const {
    for (const auto& page : frames_) {
      std::string got;
      for (size_t i = 0; i < text.size() && col - 1 + static_cast<int>(i) < page.cols; ++i)
        got += static_cast<char>(page.at(row - 1, col - 1 + static_cast<int>(i)).ch);
      if (got == text) return true;
    }
    return false;
  }

  std::string textAt(const std::string& label, int row, int col, int length) const {
    auto it = pages_.find(label);
    if (it == pages_.end()) return "<no checkpoint " + label + ">";
    std::string out;
    for (int c = col; c < col + length && c <= it->second.cols; ++c)
      out += static_cast<char>(it->second.at(row - 1, c - 1).ch);
    return out;
  }
  // The attribute (foreground | background << 4) of one cell, or -1.
  int attrAt(const std::string& label, int row, int col) const {
    auto it = pages_.find(label);
    return it == pages_.end() ? -1 : it->second.at(row - 1, col - 1).attr;
  }
  std::string rowAt(const std::string& label, int row) const {
    std::string r = textAt(label, row, 1, 80);
    size_t end = r.find_last_not_of(' ');
    return end == std::string::npos ? "" : r.substr(0, end + 1);
  }

 private:
  struct Mark {
    long index;
    std::string label;
  };
  platform::Console* console_ = nullptr;
  std::vector<Mark> marks_;
  std::map<std::string, platform::Page> pages_;
  std::map<long, int> idle_;
  std::vector<platform::Page> frames_;
  long taken_ = 0;
  bool flushed_ = false;
};

struct LoggingWorld {
  enum Outcome { kReturned, kEnded, kWaitingForKeys };

  explicit LoggingWorld(int contestType, const std::string& mode = "CW", const std::string& ownCall = "ZQ1ABC")
      : con(screen, 25, 80), tones(clock), st(con, clock, tones) {
    screen.attach(con);
    clock.set({2024, 3, 2, 12, 0, 0});
    st.workDir = dir.path();
    console::SetConfigurationDefaults(st.tk);
    st.countryFileName = logger::CountryFileNameFor(contestType, "ZQA24");
    copyShipped(st.countryFileName);
    copyShipped("ZQA.MLT");
    logger::SetContestName(st, "ZQA24");
    std::string bytes = contest::NewContestFileBytes(contestType);
    setStationRecord(bytes, 2, ownCall);
    setStationRecord(bytes, 9, mode);
    dir.write("ZQA24.ALL", bytes);
  }

  void copyShipped(const std::string& name) {
    std::filesystem::copy_file(std::string(QMT_SOURCE_DIR) + "/data/" + name, dir.file(name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  static void setStationRecord(std::string& bytes, int record, const std::string& value) {
    const size_t at = static_cast<size_t>(contest::RecordOffset(record));
    std::string rec = contest::RewriteStationRecord(bytes.substr(at, contest::kRecordTextLength), record, value);
    bytes.replace(at, contest::kRecordTextLength, rec);
  }

  // QSO lines after those already in the contest file.
  void appendRecords(const std::vector<std::string>& records) const {
    std::string bytes = dir.read("ZQA24.ALL");
    for (const std::string& r : records) bytes += r + "\r\n";
    dir.write("ZQA24.ALL", bytes);
  }

  // The start-up's share once the contest is chosen: reference files, the
  // status record and the log.
  void load() {
    logger::ReadLogStatusRecord(st);
    logger::ContestFileState& cf = st.contest;
    auto station = platform::ReadWholeFile(cf.contestFilePath).value_or("");
    cf.station.ownCall = contest::Trim(station.substr(static_cast<size_t>(contest::RecordOffset(2)), 12));
    cf.station.stationMode =
        contest::Trim(station.substr(static_cast<size_t>(contest::RecordOffset(9)), 18));
    logger::LoadMultiplierFile(st);
    logger::LoadCountryFile(st);
    refdata::BuildCountryBandFlags(st.countryTable, st.countryBandFlags);
    logger::ReloadContestFile(st);
  }

  Outcome runLogging() {
    try {
      logger::RunLoggingScreen(st);
    } catch (const console::ProgramEnd&) {
      screen.snapshot();
      return kEnded;
    } catch (const platform::ScriptExhausted&) {
      screen.snapshot();
      return screen.flushed() ? kEnded : kWaitingForKeys;
    }
  }

  // Types a call or an exchange and ends it with Enter.
  void line(const std::string& text) {
    screen.type(text);
    screen.enter();
  }
  // END, and a key for the submission notes; the farewell then waits.
  void end() {
    line("END");
    screen.enter();
  }
  // A call typed at an operator's pace: every change of the text is
  // processed before the next key.
  void typeCall(const std::string& call) {
    for (char c : call) {
      screen.type(std::string(1, c));
      screen.idle(12);
    }
  }
  void call(const std::string& text) {
    typeCall(text);
    screen.enter();
  }

  // A second logger state that loads the contest file afresh, as the next
  // start-up would.
  std::unique_ptr<logger::LoggerState> reload() {
    auto again = std::make_unique<logger::LoggerState>(con, clock, tones);
    again->workDir = st.workDir;
    again->tk.settings = st.tk.settings;
    again->countryFileName = st.countryFileName;
    logger::SetContestName(*again, "ZQA24");
    logger::ReadLogStatusRecord(*again);
    again->contest.station = st.contest.station;
    logger::LoadMultiplierFile(*again);
    logger::LoadCountryFile(*again);
    refdata::BuildCountryBandFlags(again->countryTable, again->countryBandFlags);
    logger::ReloadContestFile(*again);
    return again;
  }

  // The tallies, lists and worked marks the run built equal those of a fresh
  // load of the file it wrote.
  void expectReloadMatches() {
    std::unique_ptr<logger::LoggerState> again = reload();
    const logger::LogTables& a = st.logTables;
    const logger::LogTables& b = again->logTables;
    EXPECT_EQ(b.totalQsos, a.totalQsos);
    EXPECT_EQ(b.totalPoints, a.totalPoints);
    EXPECT_EQ(b.totalMults, a.totalMults);
    EXPECT_EQ(b.totalDupes, a.totalDupes);
    EXPECT_EQ(b.bandTallies, a.bandTallies);
    EXPECT_EQ(b.countryQsoLists, a.countryQsoLists);
    EXPECT_EQ(b.provinceQsoLists, a.provinceQsoLists);
    EXPECT_EQ(again->countryBandFlags.entries, st.countryBandFlags.entries);
    EXPECT_EQ(again->provinceTable.provinceEntries, st.provinceTable.provinceEntries);
    EXPECT_EQ(again->nextQsoNumber, st.nextQsoNumber);
  }

  std::string contestFile() const { return dir.read("ZQA24.ALL"); }
  // QSO n of the contest file (54 bytes), date and time masked with "#".
  std::string qso(int n) const {
    std::string all = contestFile();
    const size_t at = static_cast<size_t>(contest::RecordOffset(contest::QsoRecordNumber(n)));
    if (at + contest::kRecordBytes > all.size()) return "<no QSO " + std::to_string(n) + ">";
    std::string rec = all.substr(at, contest::kRecordTextLength);
    rec.replace(14, 12, std::string(12, '#'));
    return rec;
  }
  int qsoCount() const {
    return static_cast<int>(contestFile().size() / contest::kRecordBytes) - contest::kHeaderRecordCount;
  }

  TempDir dir;
  platform::VirtualClock clock;
  CheckpointBackend screen;
  platform::Console con;
  platform::RecordingTones tones;
  logger::LoggerState st;
};

// A record as a test writes it out: the fields in column order, with the
// date and time masked.
inline std::string ExpectedQso(std::string_view modeBand, std::string_view call, std::string_view reports,
                               std::string_view serial, std::string_view exchange, std::string_view country,
                               std::string_view marks, std::string_view number, std::string_view province,
                               std::string_view points) {
  auto fit = [](std::string_view s, size_t w) {
    std::string out(s.substr(0, w));
    out.resize(w, ' ');
    return out;
  };
  return fit(modeBand, 2) + fit(call, 12) + std::string(12, '#') + fit(reports, 6) + fit(serial, 4) +
         fit(exchange, 3) + " " + fit(country, 3) + fit(marks, 3) + fit(number, 4) + fit(province, 1) + " " +
         fit(points, 2);
}

}  // namespace testing_support
