// The record editor: one key stores one byte of one record in place, within
// its column's rule; leaving without edits leaves the file as it was; a file
// with a line of another length is refused.
#include "checker/editor/record_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "platform/files.h"
#include "tests/checker/checker_world.h"
#include "tests/console/field/field_keys.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;
namespace keys = testing_support::keys;

std::string Fixture(const std::string& name) {
  return platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/checker/reports/" + name).value();
}

void Load(CheckerWorld& w, const std::string& name, const std::string& bytes) {
  w.write(name + ".ALL", bytes);
  w.state.files = BuildCheckerFileSet(name);
  LoadContestFile(w.state);
}

// The positions where two byte strings differ.
std::vector<size_t> Differences(const std::string& a, const std::string& b) {
  std::vector<size_t> out;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) out.push_back(i);
  }
  return out;
}

void Press(CheckerWorld& w, const std::vector<platform::KeyEvent>& events) {
  for (const platform::KeyEvent& e : events) w.world.screen.key(e);
}

TEST(RecordEditor, EscWithoutEditsLeavesTheFileIdentical) {
  for (const char* name : {"ZQA20R", "CQWW2R"}) {
    CheckerWorld w;
    std::string bytes = Fixture(std::string(name) + ".ALL");
    Load(w, name, bytes);
    // Moving about, a refused character and a PgDn change nothing.
    Press(w, {keys::Down(), keys::Right(), keys::Char('7'), keys::PgDn(), keys::End(), keys::Char('-'),
              keys::Up(), keys::Esc()});
    EXPECT_FALSE(EditAllFile(w.state)) << name;
    EXPECT_EQ(w.dir.read(std::string(name) + ".ALL"), bytes) << name;
  }
}

TEST(RecordEditor, OneKeyChangesOneByte) {
  struct Case {
    std::string name;
    std::vector<platform::KeyEvent> keys;
    size_t offset;  // of the changed byte in the file
    char stored;
  };
  const size_t shortRecord = 56, longRecord = 66;
  const std::vector<Case> cases = {
      // Band digit of QSO 2: "2" is a band.
      {"ZQA20R", {keys::Down(), keys::Right(), keys::Char('2'), keys::Esc()}, (12 + 1) * shortRecord + 1, '2'},
      // A lower-case letter is stored upper-cased; the record is written back
      // when the cursor leaves it by Down.
      {"ZQA20R", {keys::Home(), keys::Right(), keys::Right(), keys::Char('x'), keys::Down(), keys::Esc()},
       12 * shortRecord + 2, 'X'},
      // The dupe mark of the 54-character layout takes "D".
      {"ZQA20R", {keys::PgDn(), keys::End(), keys::Left(), keys::Left(), keys::Left(), keys::Left(), keys::Left(),
                  keys::Left(), keys::Left(), keys::Left(), keys::Left(), keys::Left(), keys::Char('D'), keys::Esc()},
       12 * shortRecord + 43, 'D'},
      // The dupe mark of a 64-character record is column 58.
      {"CQWW2R", {keys::End(), keys::Left(), keys::Left(), keys::Left(), keys::Left(), keys::Left(), keys::Left(),
                  keys::Char('D'), keys::Esc()},
       12 * longRecord + 57, 'D'},
  };
  for (const Case& c : cases) {
    CheckerWorld w;
    std::string bytes = Fixture(c.name + ".ALL");
    Load(w, c.name, bytes);
    Press(w, c.keys);
    EXPECT_TRUE(EditAllFile(w.state)) << c.offset;
    std::string after = w.dir.read(c.name + ".ALL");
    EXPECT_EQ(Differences(bytes, after), std::vector<size_t>{c.offset}) << c.offset;
    EXPECT_EQ(after.size() > c.offset ? after[c.offset] : 0, c.stored);
  }
}

TEST(RecordEditor, ColumnRules) {
  RecordLayout shortLayout = LayoutForFirstLine(std::string(54, ' '));
  RecordLayout longLayout = LayoutForFirstLine(std::string(64, ' '));
  struct Case {
    const RecordLayout* layout;
    int column;
    std::string accepted;
    std::string refused;
  } cases[] = {
      {&shortLayout, 1, "0123", "45A /"},
      {&shortLayout, 2, "123456", "07A "},
      {&shortLayout, 21, "012", "3A"},
      {&shortLayout, 23, "012345", "6"},
      {&shortLayout, 27, "12345", "06"},
      {&shortLayout, 29, " 19A", "0B"},
      {&shortLayout, 44, " D", "MX1"},
      {&shortLayout, 45, " M", "D1"},
      {&shortLayout, 47, "09", "A "},
      {&shortLayout, 5, "AZ09 /", "-*a"},
      {&longLayout, 58, " D", "M"},
      {&longLayout, 60, " M", "D"},
      {&longLayout, 44, "AD1 ", "-"},
  };
  for (const Case& c : cases) {
    for (char ch : c.accepted) EXPECT_TRUE(EditorAccepts(*c.layout, c.column, ch)) << c.column << " '" << ch << "'";
    for (char ch : c.refused) EXPECT_FALSE(EditorAccepts(*c.layout, c.column, ch)) << c.column << " '" << ch << "'";
  }
}

TEST(RecordEditor, HelpByColumn) {
  EXPECT_EQ(EditorHelp(2, 54, 20, ""), "Band:  1=10m, 2=15m, 3=20m, 4=40m, 5=80m, 6=160m");
  EXPECT_EQ(EditorHelp(14, 54, 20, "Callsign:"), "Callsign:");
  EXPECT_EQ(EditorHelp(46, 54, 20, ""), "M if Country Multiplier");
  EXPECT_EQ(EditorHelp(46, 64, 6, ""), "Other Data Received:");
  EXPECT_EQ(EditorHelp(60, 64, 6, ""), "M if Prefix Multiplier");
  EXPECT_EQ(EditorHelp(47, 54, 20, ""), "Serial Sent:");
  EXPECT_EQ(EditorHelp(47, 64, 2, ""), "QSO Number or Serial Sent: - Do not Edit:");
  EXPECT_EQ(EditorHelp(52, 54, 20, "x"), "");
}

TEST(RecordEditor, RefusesAFileWithALineOfAnotherLength) {
  CheckerWorld w;
  std::string bytes = Fixture("ZQA20R.ALL");
  // A 64-character line after a 54-character first line loads (cut to 54),
  // but would shift every record after it.
  bytes.insert(12 * 56 + 54, "0123456789");
  Load(w, "ZQA20R", bytes);
  ASSERT_GT(w.state.log.qsoCount, 0);
  Press(w, {keys::Char('1'), keys::Esc()});
  EXPECT_FALSE(EditAllFile(w.state));
  EXPECT_EQ(w.dir.read("ZQA20R.ALL"), bytes);
  EXPECT_EQ(w.world.screen.pendingKeys(), 2u);
  EXPECT_FALSE(HasFixedLengthRecords("abc\r\nabcd\r\n", 3));
  EXPECT_TRUE(HasFixedLengthRecords("abc\r\nabd\r\n", 3));
  EXPECT_FALSE(HasFixedLengthRecords("abc\nabcd\r\n", 3));
}

TEST(RecordEditor, ScreenShowsTheRecordsAndTheHelp) {
  CheckerWorld w;
  Load(w, "ZQA20R", Fixture("ZQA20R.ALL"));
  std::string firstRow, help, title;
  w.onPause = [&](int64_t) {
    if (firstRow.empty()) {
      firstRow = w.seenText(3, 8, 54);
      help = w.seenText(15, 3, 40);
    }
  };
  Press(w, {keys::Esc()});
  EditAllFile(w.state);
  EXPECT_EQ(firstRow, w.state.log.qsoTable[0]);
  EXPECT_EQ(help.substr(0, 18), "Mode:  0=CW, 1=SSB");
}

}  // namespace
}  // namespace checker
