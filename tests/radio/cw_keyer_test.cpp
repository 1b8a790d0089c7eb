#include "radio/cw_keyer.h"

#include <gtest/gtest.h>

#include "tests/radio/keyer_world.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::SerialEvent;
using radio::CwToken;
using testing_support::KeyerWorld;

TEST(KeyerTiming, WeightMovesTimeFromTheGapIntoTheMarkAndOutOfRangeValuesAreTakenIn) {
  struct Case {
    int wpm, weight;
    double calibration;
    int usedWpm, usedWeight;
    double usedCalibration;
    int dot, mark, space, dash;
  };
  const Case cases[] = {
      {25, 50, 40000, 25, 50, 40000, 1000, 1000, 1000, 3000},
      {25, 65, 40000, 25, 65, 40000, 1000, 1300, 700, 3300},
      {25, 80, 40000, 25, 65, 40000, 1000, 1300, 700, 3300},   // a stored 80 is used as 65
      {75, 50, 40000, 70, 50, 40000, 357, 357, 357, 1071},     // 75 WPM is sent at 70
      {25, 50, 20, 25, 50, 4999, 8002, 8002, 8002, 24006},     // a calibration of 20 is replaced
      {25, 50, 2000000, 25, 50, 4999, 8002, 8002, 8002, 24006},
  };
  for (const Case& c : cases) {
    int wpm = c.wpm, weight = c.weight;
    double cal = c.calibration;
    radio::KeyerTiming t = radio::ComputeKeyerTiming(wpm, weight, cal);
    EXPECT_EQ(wpm, c.usedWpm);
    EXPECT_EQ(weight, c.usedWeight);
    EXPECT_EQ(cal, c.usedCalibration);
    EXPECT_EQ(t.dotUnits, c.dot) << c.wpm << " " << c.weight << " " << c.calibration;
    EXPECT_EQ(t.markUnits, c.mark);
    EXPECT_EQ(t.spaceUnits, c.space);
    EXPECT_EQ(t.dashUnits, c.dash);
  }
}

TEST(OwnKeyer, ElementsAndGapsTakeTheirLoopUnitsOnTheKeyLine) {
  for (int weight : {50, 65}) {
    KeyerWorld w;
    w.tk.settings.keyerWeight = weight;
    w.keyer.setKeyerTiming();
    w.keyer.openKeyerPort();
    const int mark = weight == 50 ? 1000 : 1300;
    const int space = 2000 - mark;
    const int64_t t0 = w.clock.monotonicNs();
    w.sendText("E");
    std::vector<KeyerWorld::Edge> e = w.dtrEdges(t0);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].units, space) << "the element gap comes first";
    EXPECT_EQ(e[1].units - e[0].units, mark) << "a dot";
    EXPECT_EQ(KeyerWorld::Units(w.clock.monotonicNs() - t0), space + mark + 2000) << "then the letter gap";

    const int64_t t1 = w.clock.monotonicNs();
    w.sendText("T");
    e = w.dtrEdges(t1);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[1].units - e[0].units, 2000 + mark) << "a dash";

    // "PARIS " is 52 dot lengths whatever the weight: 52,000 units at 25 WPM
    // and calibration 40,000.
    const int64_t t2 = w.clock.monotonicNs();
    w.sendText("PARIS ");
    EXPECT_EQ(KeyerWorld::Units(w.clock.monotonicNs() - t2), 52000) << weight;
    e = w.dtrEdges(t2);
    ASSERT_EQ(e.size(), 2u * 14);  // P 4, A 2, R 3, I 2, S 3 elements
    // Silence between the letters P and A: the letter gap and the next element gap.
    EXPECT_EQ(e[8].units - e[7].units, 2000 + space);

    const int64_t t3 = w.clock.monotonicNs();
    w.sendText("E E");
    e = w.dtrEdges(t3);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[2].units - e[1].units, 8000 + space) << "word gap: nine dots at weight 50";

    const int64_t t4 = w.clock.monotonicNs();
    w.sendText("E^E");
    e = w.dtrEdges(t4);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[2].units - e[1].units, 2000 + 500 + space) << "^ is half a dot, with no letter gap of its own";
  }
}

// With the sidetone the code sounds as tones at the sidetone's pitch instead
// of keying: at 25 WPM a dot is 0.88 clock ticks (48 ms) and a dash 2.64
// (145 ms), each followed by a silent 48 ms; the letter gap is silent too.
TEST(OwnKeyer, TheSidetoneSoundsTheElementsAsTonesAndKeysNothing) {
  KeyerWorld w;
  w.tk.settings.sidetoneOn = 1;
  w.tk.sidetoneHz = 690;
  w.keyer.setKeyerTiming();
  w.keyer.openKeyerPort();
  const int64_t t0 = w.clock.monotonicNs();
  w.sendText("A");
  const int64_t ms = 1'000'000;
  const std::vector<platform::ToneCall> expected = {
      {690, 48, t0}, {32767, 48, t0 + 48 * ms}, {690, 145, t0 + 96 * ms}, {32767, 48, t0 + 241 * ms},
      {32757, 97, t0 + 289 * ms}};
  EXPECT_EQ(w.tones.calls, expected);
  EXPECT_EQ(w.keyDowns(0), 0u);
  EXPECT_TRUE(w.devices.recordingSerial->events.empty()) << "no port is opened for the sidetone";
}

TEST(OwnKeyer, UnknownCharactersAndTheStarSendOnlyTheLetterGap) {
  KeyerWorld w;
  w.keyer.openKeyerPort();
  for (const char* text : {"*", "#"}) {
    const int64_t t0 = w.clock.monotonicNs();
    w.sendText(text);
    EXPECT_TRUE(w.dtrEdges(t0).empty()) << text;
    EXPECT_EQ(KeyerWorld::Units(w.clock.monotonicNs() - t0), 2000) << text;
  }
}

TEST(OwnKeyer, EscStopsTheMessageButNotTheFirstTwoDotsOfAQuestionMark) {
  KeyerWorld w;
  w.tk.settings.fkeyMessages[0] = "?E";
  w.screen.esc();  // read during the first dot of "?": dropped
  int64_t t0 = w.clock.monotonicNs();
  radio::MessageResult r = w.keyer.sendMessage(104, {});
  EXPECT_FALSE(r.aborted);
  EXPECT_EQ(w.keyDowns(t0), 7u);

  w.tk.settings.fkeyMessages[0] = "E?";
  w.screen.esc();  // read during the E: the message stops there
  t0 = w.clock.monotonicNs();
  r = w.keyer.sendMessage(104, {});
  EXPECT_TRUE(r.aborted);
  EXPECT_EQ(w.keyDowns(t0), 1u);
  EXPECT_FALSE(w.devices.recordingSerial->dtr("/dev/ttyS0"));
  EXPECT_FALSE(w.devices.recordingSerial->rts("/dev/ttyS0"));
  EXPECT_EQ(w.tk.settings.wpm, 25);
}

TEST(OwnKeyer, ParallelPortControlValuesForBothRadiosWithAndWithoutPtt) {
  struct Case {
    int radio;
    int ptt;
    std::vector<uint8_t> values;
  };
  const Case cases[] = {
      // PTT raised, the lead waited, then the key; PTT held between elements.
      {1, 1, {0x0F, 0x07, 0x0F, 0x07, 0x0F, 0x0B}},
      {2, 1, {0x0D, 0x05, 0x0D, 0x05, 0x0D, 0x09}},
      {1, 0, {0x03, 0x0B, 0x03, 0x0B, 0x0B}},
      {2, 0, {0x01, 0x09, 0x01, 0x09, 0x09}},
  };
  for (const Case& c : cases) {
    KeyerWorld w;
    console::Settings& s = w.tk.settings;
    s.activeRadio = c.radio;
    (c.radio == 1 ? s.keyer1Port : s.keyer2Port) = 51;  // LPT1
    s.pttEnabled = c.ptt;
    s.pttLeadMs = 10;
    s.fkeyMessages[0] = "I";
    w.keyer.sendMessage(104, {});
    EXPECT_EQ(w.devices.recordingParallel->controlValues(1), c.values) << c.radio << " " << c.ptt;
  }
}

TEST(OwnKeyer, PttLeadIsWaitedBeforeTheFirstElementOnBothPortKinds) {
  for (int port : {1, 51}) {
    KeyerWorld w;
    console::Settings& s = w.tk.settings;
    s.keyer1Port = port;
    s.pttEnabled = 1;
    s.pttLeadMs = 250;
    s.fkeyMessages[0] = "E";
    w.keyer.sendMessage(104, {});
    int64_t pttUp = 0, keyDown = 0;
    if (port == 1) {
      pttUp = w.devices.recordingSerial->eventsOf("/dev/ttyS0", SerialEvent::Kind::kRts).at(0).timeNs;
      keyDown = w.devices.recordingSerial->eventsOf("/dev/ttyS0", SerialEvent::Kind::kDtr).at(1).timeNs;
    } else {
      pttUp = w.devices.recordingParallel->writes.at(0).timeNs;
      keyDown = w.devices.recordingParallel->writes.at(1).timeNs;
    }
    // 25 x 1000 x 250 \ 1000 units of lead, the 100 ms pause, the element gap.
    EXPECT_EQ(keyDown - pttUp, radio::UnitsToNs(6250) + 100'000'000 + radio::UnitsToNs(1000)) << port;

    // A message sent straight after another gets no second lead, and the
    // one after it has its lead again.
    auto firstKeyDownAfter = [&](int64_t t0) -> int64_t {
      if (port == 1) {
        for (const SerialEvent& e : w.devices.recordingSerial->eventsOf("/dev/ttyS0", SerialEvent::Kind::kDtr))
          if (e.timeNs >= t0 && e.on) return e.timeNs;
      } else {
        for (const platform::ParallelWrite& wr : w.devices.recordingParallel->writes)
          if (wr.timeNs >= t0 && wr.value == radio::kLptRadio1.keyDownWithPtt) return wr.timeNs;
      }
      return -1;
    };
    for (bool skip : {true, false}) {
      if (skip) w.keyer.skipNextPttLead();
      const int64_t t0 = w.clock.monotonicNs();
      w.keyer.sendMessage(104, {});
      const int64_t firstDown = firstKeyDownAfter(t0);
      const int64_t lead = skip ? 0 : radio::UnitsToNs(6250);
      EXPECT_EQ(firstDown - t0, lead + 100'000'000 + radio::UnitsToNs(1000)) << port << skip;
    }
  }
}

TEST(OwnKeyer, APortThatFailsAtKeyDownIsLeftKeyUp) {
  KeyerWorld w;
  w.tk.settings.fkeyMessages[0] = "E";
  w.keyer.openKeyerPort();
  w.devices.recordingSerial->failingPaths.insert("/dev/ttyS0");
  w.keyer.sendMessage(104, {});
  EXPECT_FALSE(w.devices.recordingSerial->dtr("/dev/ttyS0"));
}

TEST(OwnKeyer, SpeedChangesInsideAMessageNeverOutliveIt) {
  KeyerWorld w;
  w.tk.settings.fkeyMessages[0] = "TEST #1 #C #-1 TU";
  radio::MacroValues v;
  v.call = "K1AB";
  w.keyer.sendMessage(104, v);
  EXPECT_EQ(w.tk.settings.wpm, 25);
  // The call went at 26 WPM: a dash of 3 x 1e9 / 26 / 40000 units.
  const std::vector<SerialEvent> dtr = w.devices.recordingSerial->eventsOf("/dev/ttyS0", SerialEvent::Kind::kDtr);
  // T E S T = 1 + 1 + 3 + 1 elements; K starts with a dash at the new speed.
  ASSERT_GT(dtr.size(), 14u);
  EXPECT_EQ(KeyerWorld::Units(dtr[14].timeNs - dtr[13].timeNs), 3 * 962);  // dtr[0]: the line dropped at open
}

TEST(OwnKeyer, TypeAheadCorrectsTheCallBeingSentAndNeverWhatWasSent) {
  KeyerWorld w;
  w.tk.settings.fkeyMessages[1] = "#C 5NN";
  w.tk.enteredCall = "K1AB";
  w.screen.type("/P");
  radio::MacroValues v;
  v.call = "K1AB";
  v.typeAheadWanted = true;
  w.keyer.sendMessage(105, v);
  EXPECT_EQ(w.tk.enteredCall, "K1AB/P");
  EXPECT_EQ(w.tk.fieldArgs.inputText, "K1AB/P");
  EXPECT_EQ(w.text(23, 18, 6), "K1AB/P");

  KeyerWorld b;
  b.tk.settings.fkeyMessages[1] = "#C";
  b.tk.enteredCall = "W1";
  // Backspace arrives while "W" is sent: the "1" is not sent yet and goes;
  // a second Backspace would take the "W" already sent and is ignored.
  b.screen.type("\b\b");
  radio::MacroValues bv;
  bv.call = "W1";
  bv.typeAheadWanted = true;
  const int64_t t0 = b.clock.monotonicNs();
  b.keyer.sendMessage(105, bv);
  EXPECT_EQ(b.tk.enteredCall, "W");
  EXPECT_EQ(b.keyDowns(t0), 3u);  // W only
}

TEST(OwnKeyer, TheResendPrefixMovesTheCallEnd) {
  KeyerWorld w;
  w.tk.settings.fkeyMessages[1] = "#C";
  w.tk.enteredCall = "K1AB";
  w.keyer.requestCallResend();
  w.screen.type("/");  // arrives during the prefix: the call is already open for corrections
  radio::MacroValues v;
  v.call = "K1AB";
  v.typeAheadWanted = true;
  w.keyer.sendMessage(105, v);
  EXPECT_EQ(w.tk.enteredCall, "K1AB/");
}

TEST(OwnKeyer, CalibrationMeasuresParisAgainstItsNominalTime) {
  KeyerWorld w;
  w.tk.settings.keyerCalibration = 2345;
  w.keyer.muteKeyLine();
  w.keyer.calibrate();
  // On the virtual clock the loop unit is exact: the value stays.
  EXPECT_NEAR(w.tk.settings.keyerCalibration, 2345, 1);
  EXPECT_EQ(w.keyDowns(0), 0u) << "muted";
  EXPECT_EQ(w.keyer.state.keyLineMuted, 0);
}

TEST(VoiceMessages, PttIsUpExactlyWhileTheFilePlaysAndAMissingFileKeysNothing) {
  testing_support::TempDir dir;
  KeyerWorld w;
  w.tk.fieldInput.modeText = "SSB";
  w.tk.fieldInput.voiceEsmOn = 1;
  w.keyer.playVoiceMessage(106, dir.path());
  EXPECT_TRUE(w.devices.recordingSound->plays.empty());
  EXPECT_TRUE(w.devices.recordingSerial->events.empty()) << "no file: no port, no PTT";

  dir.write("F3.WAV", "RIFF");
  w.devices.recordingSound->lengthMs[dir.file("F3.WAV")] = 1500;
  w.keyer.playVoiceMessage(106, dir.path());
  ASSERT_EQ(w.devices.recordingSound->plays.size(), 1u);
  const platform::SoundPlay& play = w.devices.recordingSound->plays[0];
  EXPECT_TRUE(play.synchronous);
  const std::vector<SerialEvent> rts = w.devices.recordingSerial->eventsOf("/dev/ttyS0", SerialEvent::Kind::kRts);
  ASSERT_EQ(rts.size(), 2u);
  EXPECT_TRUE(rts[0].on);
  EXPECT_LE(rts[0].timeNs, play.startNs);
  EXPECT_FALSE(rts[1].on);
  EXPECT_GE(rts[1].timeNs, play.endNs);
  EXPECT_EQ(w.tk.settings.pttEnabled, 0) << "restored";

  w.devices.recordingSound->badFiles.insert(dir.file("F3.WAV"));
  w.keyer.playVoiceMessage(106, dir.path());
  EXPECT_FALSE(w.devices.recordingSerial->rts("/dev/ttyS0")) << "a failed play drops PTT too";
  EXPECT_EQ(w.devices.recordingSound->stops, 1);
}

TEST(Tune, KeysUntilAKeyAndSaysSo) {
  KeyerWorld w;
  w.tk.settings.pttEnabled = 1;
  w.screen.type("x");
  EXPECT_TRUE(w.keyer.tune());
  EXPECT_TRUE(w.screen.rowText(25).find(" Tuning - Press any key to stop") != std::string::npos);
  EXPECT_EQ(w.tk.enteredCall, "TUNE");
  EXPECT_EQ(w.text(23, 18, 4), "TUNE");
  const std::vector<SerialEvent> dtr = w.devices.recordingSerial->eventsOf("/dev/ttyS0", SerialEvent::Kind::kDtr);
  ASSERT_GE(dtr.size(), 2u);
  EXPECT_TRUE(dtr[dtr.size() - 2].on);
  EXPECT_FALSE(w.devices.recordingSerial->dtr("/dev/ttyS0"));
  EXPECT_FALSE(w.devices.recordingSerial->rts("/dev/ttyS0"));

  KeyerWorld none;
  none.tk.settings.keyer1Port = 0;
  EXPECT_FALSE(none.keyer.tune());
}

TEST(KeyboardMode, ShowsItsLinesSendsTypedCharactersAndLeavesOnMinus) {
  KeyerWorld w;
  w.tk.settings.keyerWeight = 50;
  w.screen.type("E");
  w.screen.extended(72);  // Up: one WPM faster
  w.screen.type("-");
  const int64_t t0 = w.clock.monotonicNs();
  w.keyer.keyboardMode({}, false);
  EXPECT_TRUE(w.screen.everShown(24, 1, " Keyboard Mode    25 wpm     Weight50 %   "));
  EXPECT_TRUE(w.screen.everShown(25, 1, " Minus or Enter to return to Logging Mode"));
  EXPECT_EQ(w.tk.settings.wpm, 26);
  EXPECT_EQ(w.keyDowns(t0), 1u);
  EXPECT_FALSE(w.devices.recordingSerial->rts("/dev/ttyS0"));
  EXPECT_EQ(w.tk.fieldInput.keyboardModeOn, 0);
  EXPECT_EQ(w.text(24, 1, 44), std::string(44, ' '));
}

TEST(KeyboardMode, ADupeOnShowKeepsItsMessageLineInPlaceOfTheHint) {
  KeyerWorld w;
  w.con.setAttribute(0x0C);
  w.tk.printAt(25, 2, "K1ABC is a dupe");
  w.screen.type("-");
  w.keyer.keyboardMode({}, true);
  EXPECT_TRUE(w.screen.everShown(24, 1, " Keyboard Mode"));
  EXPECT_FALSE(w.screen.everShown(25, 1, " Minus"));
  EXPECT_TRUE(w.screen.everShown(25, 2, "K1ABC is a dupe")) << "while the mode was on";
}

}  // namespace
