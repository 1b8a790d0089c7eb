// The poll (send, wait, read, decode, show) and the frequency commands of
// each radio family, against radio emulators.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/radio/rig_world.h"

namespace {

using namespace testing_support;

struct FamilyCase {
  const char* model;
  std::function<std::unique_ptr<RadioEmulator>()> make;
  std::string opening;  // init string and first poll, as written
  std::string qsyTo7025;
};

const FamilyCase kFamilies[] = {
    {"TS2000", [] { return std::make_unique<KenwoodEmulator>(); }, "AI0;FA;", "FA00007025000;"},
    {"FT1000MP", [] { return std::make_unique<YaesuEmulator>(); }, Bytes({0, 0, 0, 3, 0x10}),
     Bytes({0x00, 0x25, 0x70, 0x00, 0x0A})},
    {"FT847", [] { return std::make_unique<Ft847Emulator>(); }, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 3}),
     Bytes({0x00, 0x70, 0x25, 0x00, 0x01})},
    {"IC706G", [] { return std::make_unique<IcomEmulator>(); }, Bytes({0xFE, 0xFE, 0x58, 0xE0, 0x03, 0xFD}),
     Bytes({0xFE, 0xFE, 0x58, 0xE0, 0x05, 0x00, 0x50, 0x02, 0x07, 0x00, 0xFD})},
    {"ORION", [] { return std::make_unique<OrionEmulator>(); }, "?AF\r", "*AF7025000\r"},
    {"TT538", [] { return std::make_unique<TenTecEmulator>(); }, "?A\r", ""},
};

TEST(PollRig, EachFamilyIsPolledDecodedAndShown) {
  for (const FamilyCase& c : kFamilies) {
    RigWorld world;
    std::unique_ptr<RadioEmulator> radio = c.make();
    world.radios(c.model, *radio);
    world.rig.poll(false);
    EXPECT_EQ(world.channels.port(3).written, c.opening) << c.model;
    EXPECT_EQ(world.rig.state.rigFrequencyHz, 14025000) << c.model;
    EXPECT_EQ(world.row25(18, 9), "14.025.00") << c.model;
    EXPECT_EQ(world.rig.frequencyOffsetKhz(), 25) << c.model << ": the next QSO's frequency code";
    EXPECT_EQ(world.rig.takePendingCommand(), "") << c.model << ": same band";
    EXPECT_EQ(world.channels.port(3).line.bitsPerSecond, 4800) << c.model;
    EXPECT_TRUE(world.channels.port(3).line.raiseDtrAndRts) << c.model;
  }
}

TEST(QsyRig, EachFamilysFrequencyCommandTunesTheEmulator) {
  for (const FamilyCase& c : kFamilies) {
    RigWorld world;
    std::unique_ptr<RadioEmulator> radio = c.make();
    world.radios(c.model, *radio);
    world.rig.poll(false);
    world.channels.port(3).written.clear();
    world.rig.qsyToMemory("   7.025.00", ' ');
    EXPECT_EQ(world.channels.port(3).written, c.qsyTo7025) << c.model;
    EXPECT_EQ(radio->hz, c.qsyTo7025.empty() ? 14025000 : 7025000) << c.model;
    // Kenwood's band follows at the next poll, the others' at the QSY.
    world.rig.poll(false);
    world.rig.poll(false);
    EXPECT_EQ(world.tk.settings.bandIndex, c.qsyTo7025.empty() ? 3 : 4) << c.model;
    if (!c.qsyTo7025.empty()) {
      EXPECT_EQ(world.row25(18, 9), "7.025.00 ") << c.model;
    }
  }
}

TEST(QsyRig, AFrequencyAlreadyShownSendsNothingButAKenwoodVfoChange) {
  RigWorld world;
  KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.rig.poll(false);
  world.channels.port(3).written.clear();
  world.rig.qsyToMemory("14.025.00", ' ');
  EXPECT_EQ(world.channels.port(3).written, "");
  world.rig.qsyToMemory("14.025.00", '1');
  EXPECT_EQ(world.channels.port(3).written, "FR1;FT1;");
  EXPECT_EQ(radio.vfo, '1');
}

TEST(QsyRig, KenwoodVfoBEntrySelectsVfoBFirst) {
  RigWorld world;
  KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.rig.poll(false);
  world.rig.state.rigVfoDigit = '0';
  world.channels.port(3).written.clear();
  world.rig.qsyToMemory("14.030.00", '1');
  EXPECT_EQ(world.channels.port(3).written, "FR1;FT1;FB00014030000;");
}

TEST(QsyRig, AnotherBandMovesTheLoggerOnceForFramedFamilies) {
  RigWorld world;
  IcomEmulator radio;
  world.radios("IC706G", radio);
  world.rig.poll(false);
  world.rig.qsyToMemory("21.030.00", ' ');
  EXPECT_EQ(world.tk.settings.bandIndex, 2);
  EXPECT_EQ(world.rig.takePendingCommand(), "B15");
  world.rig.poll(false);
  EXPECT_EQ(world.rig.takePendingCommand(), "") << "the QSY's band change is not reported again";
}

TEST(PollRig, TheLoggerFollowsTheRigToAnotherBand) {
  RigWorld world;
  KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.rig.poll(false);
  radio.hz = 7012340;
  world.rig.poll(false);
  EXPECT_EQ(world.rig.takePendingCommand(), "B40");
  EXPECT_EQ(world.tk.settings.bandIndex, 4);
  world.rig.poll(false);
  EXPECT_EQ(world.row25(18, 9), "7.012.34 ");
  EXPECT_EQ(world.rig.frequencyOffsetKhz(), 12);
}

TEST(PollRig, TwoPollCommandsAlternateFrequencyAndMode) {
  RigWorld world;
  OrionEmulator radio;
  radio.mode = 3;
  world.radios("ORION", radio);
  world.rig.poll(false);
  world.rig.poll(false);
  EXPECT_EQ(world.rig.modeCode(), "3");
  EXPECT_EQ(world.rig.state.rigModeText, "CW");
  world.rig.poll(false);
  EXPECT_EQ(radio.commands, (std::vector<std::string>{"?AF\r", "?RMM\r", "?AF\r"}));
  // A mode reply is never read as a frequency.
  radio.hz = 3525000;
  world.rig.poll(false);
  EXPECT_EQ(world.rig.state.rigFrequencyHz, 14025000);
  world.rig.poll(false);
  EXPECT_EQ(world.rig.state.rigFrequencyHz, 3525000);
}

TEST(PollRig, TwoRadiosArePolledWithTheirOwnFiles) {
  RigWorld world;
  KenwoodEmulator first;
  IcomEmulator second;
  second.hz = 21030000;
  world.radios("TS2000", first, "IC706G", &second);
  world.rig.poll(false);
  EXPECT_EQ(first.commands.back(), "FA;");
  EXPECT_EQ(second.commands.size(), 0u) << "radio 2 is opened, not polled";
  world.rig.switchRadio();
  EXPECT_EQ(world.host.calls.back(), "switched");
  world.rig.poll(false);
  EXPECT_EQ(second.commands.back(), Bytes({0xFE, 0xFE, 0x58, 0xE0, 0x03, 0xFD}));
  EXPECT_EQ(world.rig.takePendingCommand(), "B15");
  world.rig.switchRadio();
  world.rig.poll(false);
  EXPECT_EQ(first.commands, (std::vector<std::string>{"AI0;", "FA;", "FA;"}));
}

TEST(PollRig, ARadioThatDoesNotAnswerProperlyNeverShowsAFrequency) {
  struct Case {
    RigFault fault;
    bool blanked;  // silence blanks; a bad reply is ignored
  };
  const Case cases[] = {{RigFault::kSilent, true},
                        {RigFault::kLate, true},
                        {RigFault::kTruncated, false},
                        {RigFault::kGarbage, false}};
  for (const Case& c : cases) {
    RigWorld world;
    KenwoodEmulator radio;
    world.radios("TS2000", radio);
    world.rig.poll(false);
    ASSERT_EQ(world.row25(18, 9), "14.025.00");
    world.channels.port(3).fault = c.fault;
    radio.hz = 21030000;
    for (int i = 0; i < 3; ++i) world.rig.poll(false);
    EXPECT_EQ(world.row25(18, 9), c.blanked ? "         " : "14.025.00") << static_cast<int>(c.fault);
    EXPECT_EQ(world.rig.state.rigFrequencyHz, 14025000) << static_cast<int>(c.fault);
    EXPECT_EQ(world.rig.takePendingCommand(), "") << static_cast<int>(c.fault);
    world.channels.port(3).fault = RigFault::kNone;
    world.rig.poll(false);
    EXPECT_EQ(world.rig.state.rigFrequencyHz, 21030000) << "answers again";
  }
}

TEST(PollRig, AnUnavailablePortStopsRigControl) {
  RigWorld world;
  KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.tk.settings.rig1Port = 9;  // nothing behind COM9
  world.rig.poll(false);
  EXPECT_EQ(world.row25(27, 21), "  Port not available.");
  EXPECT_EQ(world.tk.settings.rig1Port, 0);
  EXPECT_FALSE(world.rig.linkUsable());
}

TEST(PollRig, ARefusedBitRateFallsBack) {
  RigWorld world;
  KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.tk.settings.rig1Bps = 57600;
  world.rig.noteBitRateChange(1, 9600);
  world.channels.port(3).refuseBitRate = true;
  world.rig.poll(false);
  EXPECT_TRUE(world.screen.everShown(25, 2, "Comms or BPS error - rig control inactive"));
  EXPECT_EQ(world.tk.settings.rig1Bps, 9600);
}

TEST(PollRig, NothingWhileTheCallFieldHoldsTextOrTheLinkIsOff) {
  RigWorld world;
  KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.rig.poll(true);
  EXPECT_TRUE(radio.received.empty());
  world.rig.toggleLink();
  EXPECT_EQ(world.row25(2, 19), "Radio LINK Disabled");
  world.rig.poll(false);
  world.rig.qsyToMemory("7.025.00", ' ');
  EXPECT_TRUE(radio.received.empty());
  world.rig.toggleLink();
  world.rig.poll(false);
  EXPECT_EQ(radio.commands, (std::vector<std::string>{"AI0;", "FA;"}));
}

TEST(PollRig, RunRangeSwitchesEsmToSearchAndPounce) {
  RigWorld world;
  KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.tk.esmOn = 1;
  world.tk.settings.runRange = 3;
  world.tk.fieldInput.savedLogOnEnter = "Y";
  world.rig.poll(false);
  radio.hz += 300;
  world.rig.poll(false);
  EXPECT_EQ(world.tk.fieldInput.searchPounceMode, 0) << "300 Hz is within the run range";
  radio.hz += 10;
  world.rig.poll(false);
  EXPECT_EQ(world.tk.fieldInput.searchPounceMode, 1);
  EXPECT_EQ(world.tk.settings.logOnEnter, "Y");
  EXPECT_EQ(world.host.calls.back(), "status bar");
}

TEST(PollRig, BitRate99ShowsTheReplyBytes) {
  RigWorld world;
  KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.rig.setByteMonitor(true);
  world.rig.poll(false);
  EXPECT_EQ(world.text(1, 1, 12), "70  65  48  ");  // "FA0"
  EXPECT_EQ(world.text(1, 49, 8), "48  59  ");       // "0;", the 13th and 14th bytes
}

TEST(SetRigMode, TypedKilohertzAreSentAndReadBack) {
  RigWorld world;
  YaesuEmulator radio;
  world.radios("FT1000MP", radio);
  world.rig.poll(false);
  world.channels.port(3).written.clear();
  world.rig.tuneToKhz(3525);
  EXPECT_EQ(world.channels.port(3).written.substr(0, 5), Bytes({0x00, 0x25, 0x35, 0x00, 0x0A}));
  EXPECT_EQ(world.host.calls.front(), "quick memory");
  EXPECT_EQ(world.rig.takePendingCommand(), "B80") << "polled at once: the band follows";
}

TEST(TwoRadios, TakeOtherRadioFrequencySwapsTheFrequencies) {
  RigWorld world;
  KenwoodEmulator first;
  OrionEmulator second;
  second.hz = 21030000;
  world.radios("TS2000", first, "ORION", &second);
  world.rig.poll(false);
  world.rig.takeOtherRadioFrequency();
  EXPECT_EQ(first.hz, 21030000);
  EXPECT_EQ(second.hz, 14025000);
  EXPECT_EQ(world.tk.settings.activeRadio, 1);
  EXPECT_EQ(world.rig.takePendingCommand(), "B15");
  EXPECT_EQ(world.host.calls.front(), "switched for a moment") << "the keyer stays with radio 1";

  world.rig.poll(false);
  world.rig.qsyOtherRadio();
  EXPECT_EQ(second.hz, 21030000) << "radio 2 tuned to radio 1's frequency";
  EXPECT_EQ(world.tk.settings.activeRadio, 1);
}

TEST(SwitchRadio, NeedsBothRigPorts) {
  RigWorld world;
  KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.rig.switchRadio();
  EXPECT_EQ(world.tk.settings.activeRadio, 1);
  EXPECT_TRUE(world.host.calls.empty());
}

// The shipped Kenwood file with its line n (1-based) replaced, or with the
// file ending before it.
std::string Ts2000With(size_t n, const char* line) {
  const std::string shipped = platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/TS2000.QM").value_or("");
  std::string out;
  size_t at = 0;
  for (size_t i = 1; at < shipped.size(); ++i) {
    size_t end = shipped.find('\n', at);
    end = end == std::string::npos ? shipped.size() : end + 1;
    if (i == n) {
      if (!line) break;
      out += std::string(line) + "\n";
    } else {
      out += shipped.substr(at, end - at);
    }
    at = end;
  }
  return out;
}

TEST(LoadRigParameterFiles, MissingCorruptOrUnsafeFilesAreRefused) {
  struct Case {
    const char* model;
    std::string text;  // empty: no file
    int row;
    const char* shown;
    const char* offendingLine;  // row 24 after a corrupt line; nullptr: not looked at
  };
  const Case cases[] = {
      {"GONE", "", 15, "GONE not found ", nullptr},
      {"SHORT", "K:\r\n", 25, " QM Rig Parameter file corrupt at line  2 - no rig control link possible ", nullptr},
      {"LINES19", Ts2000With(20, nullptr), 25,
       " QM Rig Parameter file corrupt at line  20 - no rig control link possible ", nullptr},
      {"BADBYTE", Ts2000With(3, "070065300          : poll 1"), 25,
       " QM Rig Parameter file corrupt at line  3 - no rig control link possible ", " 070065300          : poll 1"},
      {"../TS2000", "", 15, "../TS2000 not found ", nullptr},
  };
  for (const Case& c : cases) {
    RigWorld world;
    world.tk.window.boxTop = 5;
    if (!c.text.empty()) world.dir.write(std::string(c.model) + ".QM", c.text);
    world.tk.settings.rig1Port = 3;
    world.tk.settings.radio1File = c.model;
    EXPECT_FALSE(world.rig.loadRigParameterFiles()) << c.model;
    EXPECT_TRUE(world.screen.everShown(c.row, c.row == 25 ? 1 : 24, c.shown)) << c.model << "\n"
                                                                               << world.screen.rowText(c.row);
    if (c.offendingLine) {
      EXPECT_TRUE(world.screen.everShown(24, 1, c.offendingLine)) << c.model;
    }
  }
}

}  // namespace

namespace {

TEST(ShowRigFrequency, AFrequencyWipedFromTheMessageLineIsShownAgain) {
  testing_support::RigWorld world;
  testing_support::KenwoodEmulator radio;
  world.radios("TS2000", radio);
  world.rig.poll(false);
  world.tk.printAt(25, 1, std::string(71, ' '));
  world.rig.poll(false);
  EXPECT_EQ(world.row25(18, 9), "14.025.00");
}

}  // namespace
