// Logging with a radio on the CAT link: the logging screen polls the rig
// between keys, follows it to another band, and every QSO carries the rig's
// frequency, which the checker's Cabrillo log then gives in place of the
// band edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "checker/cabrillo/cabrillo_qso_line.h"
#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "tests/checker/checker_world.h"
#include "tests/logger/support/logging_world.h"
#include "tests/support/recording_rig.h"
#include "tests/support/rig_emulators.h"

namespace {

using testing_support::LoggingWorld;

TEST(RigLogging, QsosCarryTheRigsFrequencyIntoTheCabrilloLog) {
  LoggingWorld w(20);
  w.copyShipped("TS2000.QM");
  testing_support::KenwoodEmulator radio;
  testing_support::EmulatedCatChannels channels;
  channels.attach(3, radio);
  w.st.catRig.setChannels(&channels);
  console::Settings& s = w.st.tk.settings;
  s.rig1Port = 3;
  s.radio1File = "TS2000";
  s.bandText = "80";
  w.load();
  radio.hz = 7012340;

  // The rig is on 40 m: the first poll moves the logger there.
  w.screen.idle(3000);
  w.call("DL1ABC");
  w.line("1");
  // The operator tunes the rig to 20 m from the callsign field.
  w.line("14230");
  w.screen.idle(3000);
  w.call("G4XYZ");
  w.line("2");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  ASSERT_EQ(w.qsoCount(), 2);
  EXPECT_TRUE(w.screen.everShown(25, 18, "7.012.34 "));
  EXPECT_TRUE(w.screen.everShown(25, 18, "14.230.00"));
  EXPECT_EQ(radio.hz, 14230000);
  EXPECT_EQ(w.qso(1).substr(0, 2), "04") << "CW on 40 m";
  EXPECT_EQ(w.qso(2).substr(0, 2), "03") << "CW on 20 m";

  testing_support::CheckerWorld c;
  c.write("ZQA24.ALL", w.contestFile());
  c.state.files = checker::BuildCheckerFileSet("ZQA24");
  checker::LoadContestFile(c.state);
  ASSERT_EQ(c.state.log.qsoCount, 2);
  EXPECT_EQ(checker::FormatCabrilloFrequency(c.state.log.layout, c.state.log.qsoTable[0]), " 7012");
  EXPECT_EQ(checker::FormatCabrilloFrequency(c.state.log.layout, c.state.log.qsoTable[1]), "14230");
}

TEST(RigLogging, TypedFrequencyTunesTheRigAndTheRigsPortErrorRunsLink) {
  LoggingWorld w(20);
  testing_support::RecordingRig rig;
  w.st.rig = &rig;
  w.load();
  rig.pendingCommand = "LINK";
  w.screen.type("1");
  w.screen.idle(3000);
  w.line("4025");
  w.screen.idle(50);
  w.line("3525Q");
  w.line("3510");
  w.line("Q");
  w.end();
  ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
  EXPECT_TRUE(rig.called("tune 14025"));
  EXPECT_TRUE(rig.called("tune 3525"));
  EXPECT_TRUE(rig.called("tune 3510")) << "no QSO 3510 to edit";
  EXPECT_TRUE(rig.called("toggle link")) << "once the field was empty again";
  EXPECT_LT(std::find(rig.calls.begin(), rig.calls.end(), "tune 14025"),
            std::find(rig.calls.begin(), rig.calls.end(), "toggle link"));
}

}  // namespace
