#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "logger/windows/logging_hooks.h"
#include "platform/files.h"
#include "refdata/master_data.h"
#include "tests/logger/support/logging_world.h"
#include "tests/support/run_program.h"

namespace {

using testing_support::LoggingWorld;

constexpr char kRealCallList[] = "/usr/share/hamradio-files/MASTER.SCP";

// The calls of the SCP window as shown, column by column.
std::vector<std::string> Listed(const LoggingWorld& w, const std::string& label) {
  std::vector<std::string> out;
  for (int col : {3, 13, 23, 33})
    for (int row = 2; row <= 9; ++row) {
      std::string t = w.screen.textAt(label, row, col, 9);
      t.erase(t.find_last_not_of(' ') + 1);
      if (!t.empty()) out.push_back(t);
    }
  return out;
}

bool AllContain(const std::vector<std::string>& calls, const std::string& key) {
  for (const std::string& c : calls) {
    std::string upper = c;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (upper.find(key) == std::string::npos) return false;
  }
  return true;
}

class RealCallList : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kRealCallList)) GTEST_SKIP() << "no " << kRealCallList << " (package hamradio-files)";
    const testing_support::ProgramRun run =
        testing_support::RunProgram({MASTER_DTA_TOOL, kRealCallList, w.dir.file("MASTER.DTA")});
    ASSERT_EQ(run.status, 0) << run.output;
    w.load();
    w.st.tk.settings.scpEnabled = 1;
  }
  LoggingWorld w{19};
};

TEST_F(RealCallList, PartialsListTheCallsThatContainThem) {
  w.call("DL1ABC");  // not in the list: only the log has it
  w.line("5");
  for (const char* key : {"DL1A", "ON4", "K1AR", "*L1A?"}) {
    w.typeCall(key);
    w.screen.checkpoint(key);
    w.screen.esc();
    w.screen.idle(12);
  }
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);

  EXPECT_NE(w.screen.textAt("DL1A", 1, 1, 44).find(" Super Partial - D L 1 A "), std::string::npos);
  const std::vector<std::string> dl1a = Listed(w, "DL1A");
  EXPECT_EQ(dl1a.size(), 32u);  // 46 calls in the list: the window holds 32
  EXPECT_TRUE(AllContain(dl1a, "DL1A"));
  ASSERT_GE(dl1a.size(), 5u);
  EXPECT_EQ(dl1a[0], "DL1A");
  EXPECT_EQ(dl1a[4], "dl1abc") << "worked on this band: lower case, not selectable";
  EXPECT_EQ(w.screen.textAt("DL1A", 10, 23, 20), " Up Arrow to select ");

  const std::vector<std::string> on4 = Listed(w, "ON4");
  EXPECT_EQ(on4.size(), 32u);
  EXPECT_TRUE(AllContain(on4, "ON4"));

  EXPECT_EQ(Listed(w, "K1AR"), (std::vector<std::string>{"K1AR", "K1ARO", "K1ARR", "OK1AR", "OK1ARO", "VK1ARL"}));

  const std::vector<std::string> l1a = Listed(w, "*L1A?");
  EXPECT_EQ(l1a.size(), 32u);
  EXPECT_TRUE(AllContain(l1a, "L1A"));
  EXPECT_NE(w.screen.textAt("*L1A?", 1, 1, 44).find(" * L 1 A ? "), std::string::npos);
}

TEST_F(RealCallList, UpPicksAListedCallIntoTheField) {
  w.typeCall("K1AR");
  w.screen.extended(72, platform::kEnhanced);  // Up: the picker starts on the fourth call
  w.screen.checkpoint("picker");
  w.screen.extended(72, platform::kEnhanced);  // to the third
  w.screen.enter();
  w.screen.idle(12);
  w.screen.checkpoint("taken");
  w.screen.esc();
  w.screen.idle(12);
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.screen.textAt("picker", 1, 13, 19), " ENTER to retrieve ");
  EXPECT_EQ(w.screen.attrAt("picker", 5, 3), platform::MakeAttribute(w.st.tk.window.titleColour, 7));  // OK1AR
  EXPECT_EQ(w.screen.textAt("taken", 23, 18, 12), "K1ARR.......");
}

TEST(SuperCheckPartial, OneSelectableCallIsTakenAtOnceAndAMissingFileIsSaid) {
  LoggingWorld w(19);
  w.load();
  w.call("DL1ABC");
  w.line("5");
  w.call("DL1XYZ");
  w.line("6");
  w.line("B40");
  w.call("DL1XYZ");
  w.line("7");
  w.typeCall("DL1");
  w.screen.checkpoint("log only");
  w.screen.extended(72, platform::kEnhanced);
  w.screen.idle(12);
  w.screen.checkpoint("taken");
  w.screen.esc();
  w.screen.idle(12);
  w.line("B80");
  w.typeCall("DL1");
  w.screen.extended(72, platform::kEnhanced);  // both calls are dupes on 80 m: nothing to pick
  w.screen.idle(12);
  w.screen.checkpoint("dupes");
  w.screen.esc();
  w.screen.idle(12);
  w.typeCall("DL");
  w.screen.type("=");  // the one-off search of the database, which is missing
  w.screen.idle(12);
  w.screen.checkpoint("one-off");
  w.screen.esc();
  w.screen.idle(12);
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_NE(w.screen.textAt("log only", 1, 1, 44).find(" Prefix - D L 1 "), std::string::npos);
  EXPECT_EQ(Listed(w, "log only"), (std::vector<std::string>{"DL1ABC", "dl1xyz"}));
  EXPECT_EQ(w.screen.textAt("taken", 23, 18, 12), "DL1ABC......");
  EXPECT_EQ(w.screen.textAt("dupes", 23, 18, 12), "DL1.........");
  EXPECT_EQ(Listed(w, "dupes"), (std::vector<std::string>{"dl1abc", "dl1xyz"}));
  EXPECT_EQ(w.screen.textAt("one-off", 25, 1, 23), " MASTER.DTA not found. ");
}

// A DX entrant types a home call worked on 80 m whose province is still
// needed on 40 m: row 25 names the province in place of the country line.
// A call without that mark keeps the country line.
TEST(SuperCheckPartial, TypedCallThatIsANewProvinceNamesItOnRow25) {
  LoggingWorld w(20);
  w.load();
  w.call("ON4XX");
  w.line("5");
  w.line("AN");
  w.line("B40");
  w.typeCall("ON4XX");
  w.screen.checkpoint("new province");
  w.screen.esc();
  w.screen.idle(12);
  w.typeCall("ON4X");
  w.screen.checkpoint("partial");
  w.screen.esc();
  w.screen.idle(12);
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_EQ(w.screen.textAt("new province", 25, 36, 14), "AN Antwerpen  ");
  EXPECT_EQ(w.screen.textAt("partial", 25, 36, 2), "EU");
}

}  // namespace
