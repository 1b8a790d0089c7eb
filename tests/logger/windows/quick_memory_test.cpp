#include "logger/windows/quick_memory.h"

#include <gtest/gtest.h>

#include "logger/windows/logging_hooks.h"
#include "tests/logger/support/logging_world.h"
#include "tests/support/recording_rig.h"

namespace {

using testing_support::LoggingWorld;
using testing_support::RecordingRig;

TEST(QuickMemory, EntriesKeepTheirLayoutWhateverTheRigGives) {
  struct Case {
    std::string mode;
    char vfo;
    std::string frequency, label, entry;
  } cases[] = {
      {"3", '0', "14.025.10", "DL1ABC", "30  14.025.10DL1ABC"},
      {"", ' ', "", "DL1ABC", std::string(13, ' ') + "DL1ABC"},
      {"CW", '1', "3.520.00", "QQSY", "C1   3.520.00QQSY"},  // a longer mode code gives its first character
      {"2", 'x', "1234.567.890", "K1A", "2 1234.567.890K1A"},  // a longer frequency is kept whole
  };
  for (const Case& c : cases) EXPECT_EQ(logger::QuickMemoryEntry(c.mode, c.vfo, c.frequency, c.label), c.entry);
}

TEST(QuickMemory, NewestFirstOnceEachAndFortyAtMost) {
  logger::QuickMemoryState qm;
  EXPECT_TRUE(logger::AddQuickMemory(qm, logger::QuickMemoryEntry("3", '0', "14.025.00", "DL1ABC"), "DL1ABC"));
  // The same station twice in a row is kept once.
  EXPECT_FALSE(logger::AddQuickMemory(qm, logger::QuickMemoryEntry("3", '0', "14.026.00", "DL1ABC"), "DL1ABC"));
  // A frequency change by command is kept every time.
  EXPECT_TRUE(logger::AddQuickMemory(qm, logger::QuickMemoryEntry("3", '0', "14.030.00", "QQSY"), "QQSY"));
  EXPECT_TRUE(logger::AddQuickMemory(qm, logger::QuickMemoryEntry("3", '0', "14.030.00", "QQSY"), "QQSY"));
  EXPECT_EQ(qm.entries.size(), 3u);
  for (int i = 0; i < 40; ++i) {
    const std::string call = "K" + std::to_string(i) + "AB";
    logger::AddQuickMemory(qm, logger::QuickMemoryEntry("3", '0', "7.010.00", call), call);
  }
  ASSERT_EQ(qm.entries.size(), static_cast<size_t>(logger::QUICK_MEMORY_SLOTS));
  EXPECT_EQ(logger::QuickMemoryLabel(qm.entries.front()), "K39AB");
  EXPECT_EQ(logger::QuickMemoryLabel(qm.entries.back()), "K0AB");
}

TEST(QuickMemory, ACallStoredAfterARecallTakesTheRecalledFrequency) {
  logger::QuickMemoryState qm;
  qm.retrieved = logger::QuickMemoryEntry("3", '1', "21.010.00", "G4ABC");
  logger::AddQuickMemory(qm, logger::QuickMemoryEntry("3", '0', "14.025.00", "G4ABD"), "G4ABD");
  EXPECT_EQ(qm.entries.front(), logger::QuickMemoryEntry("3", '1', "21.010.00", "G4ABD"));
  EXPECT_TRUE(qm.retrieved.empty());
}

struct QuickMemoryWorld {
  QuickMemoryWorld() : w(19) {
    w.load();
    w.st.rig = &rig;
    rig.mode = "3";
    rig.vfo = '0';
  }
  void storeAt(const std::string& frequency, const std::string& call) {
    rig.shown = frequency;
    w.st.tk.fieldArgs.inputKeyCode = 0;
    logger::StoreInQuickMemory(w.st, call);
  }
  LoggingWorld w;
  RecordingRig rig;
};

TEST(QuickMemory, NothingIsStoredForADupeOrTheNoStoreKeyCode) {
  QuickMemoryWorld q;
  q.w.call("DL1ABC");
  q.w.line("1");
  q.w.end();
  ASSERT_EQ(q.w.runLogging(), LoggingWorld::kEnded);
  q.storeAt("3.520.00", "DL1ABC");  // worked on this band already
  q.storeAt("3.520.00", "TUNE");
  q.storeAt("3.520.00", "");
  q.w.st.tk.fieldArgs.inputKeyCode = 1000;
  logger::StoreInQuickMemory(q.w.st, "G4ABC");
  EXPECT_TRUE(q.w.st.quickMemory.entries.empty());
  q.storeAt("3.521.00", "G4ABC");
  EXPECT_EQ(q.w.st.quickMemory.entries.size(), 1u);
}

// Two calls wiped from the entry line (Alt+W), then F10: the window lists
// them newest at the bottom; Up and Enter take the older one back into the
// call field and tune the radio to it.
TEST(QuickMemory, WipedCallsAreRecalledIntoTheCallFieldAndTheRadio) {
  QuickMemoryWorld q;
  q.rig.shown = "3.512.30";
  q.w.typeCall("G4ABC");
  q.w.screen.extended(17);  // Alt+W: wipe
  q.w.typeCall("F5XYZ");
  q.w.screen.extended(17);
  q.w.screen.extended(68);  // F10
  q.w.screen.checkpoint("window");
  q.w.screen.extended(72, platform::kEnhanced);
  q.w.screen.enter();
  q.w.screen.idle(20);
  q.w.screen.checkpoint("handed back");
  q.w.screen.type(std::string(5, '\b'));
  q.w.end();
  ASSERT_EQ(q.w.runLogging(), LoggingWorld::kEnded);

  EXPECT_NE(q.w.screen.rowAt("window", 1).find(" Quick Memory "), std::string::npos);
  EXPECT_EQ(q.w.screen.textAt("window", 9, 4, 22), "   3.512.30   F5XYZ   ");
  EXPECT_EQ(q.w.screen.textAt("window", 8, 4, 22), "   3.512.30   G4ABC   ");
  EXPECT_EQ(q.w.screen.textAt("window", 2, 35, 7), "Up/Down");
  EXPECT_EQ(q.w.screen.textAt("handed back", 23, 18, 6), "G4ABC.");
  EXPECT_TRUE(q.rig.called("qsy 3.512.30 0"));
  ASSERT_EQ(q.w.st.quickMemory.entries.size(), 1u);
  EXPECT_EQ(q.w.st.quickMemory.retrieved, logger::QuickMemoryEntry("3", '0', "3.512.30", "G4ABC"));
}

TEST(QuickMemory, DeletingTheOnlyMemoryClosesTheWindow) {
  QuickMemoryWorld q;
  q.storeAt("3.512.30", "G4ABC");
  q.w.screen.extended(68);
  q.w.screen.extended(83, platform::kEnhanced);  // Delete
  q.w.screen.checkpoint("closed");
  q.w.end();
  ASSERT_EQ(q.w.runLogging(), LoggingWorld::kEnded);
  EXPECT_TRUE(q.w.st.quickMemory.entries.empty());
  EXPECT_EQ(q.w.screen.rowAt("closed", 1).find("Quick Memory"), std::string::npos);
  EXPECT_FALSE(q.rig.called("qsy 3.512.30 0"));
}

}  // namespace
