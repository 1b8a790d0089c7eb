#include "logger/commands/settings_prompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/logger/support/command_world.h"

namespace {

using logger::CommandEnding;
using logger::LoggerState;
using testing_support::CommandWorld;

std::string Answer(const std::string& text) { return "\x1b" + text + "\r"; }

console::Settings& S(LoggerState& st) { return st.tk.settings; }

void Nothing(LoggerState&) {}
void RadioOneCat(LoggerState& st) { S(st).rig1Port = 1; }
void WinKeyOnAPort(LoggerState& st) {
  S(st).winkeyEnabled = 1;
  S(st).keyer1Port = 1;
}

enum Reaction { kAskAgain, kBeepAgain, kKeep };

struct PromptCase {
  const char* word;
  std::function<void(LoggerState&)> before;
  const char* prompt;  // on row 25 from column 1
  int col;             // of the field, prefilled with the current value
  const char* current;
  const char* refused;
  Reaction reaction;
  const char* accepted;
  const char* key;  // in QM.INI
  const char* saved;
};

const PromptCase kPromptCases[] = {
    {"STEP", Nothing, " Frequency Step - 0 to 1000 kHz  ", 36, "0", "1001", kAskAgain, "1000", "QM_STEPFREQ", "1000"},
    {"STOPBIT1", RadioOneCat, " Rig 1 Stop Bits, 1 or 2      ", 32, "2", "3", kAskAgain, "1", "QM_STOPBIT1", "1"},
    {"STOPBIT2", RadioOneCat, " Rig 2 Stop Bits, 1 or 2      ", 32, "2", "0", kAskAgain, "1", "QM_STOPBIT2", "1"},
    {"POLLTIME", Nothing, " Polltime 50-1000 ms  ", 24, "1000", "20", kKeep, "50", "QM_POLLTIME", "50"},
    {"LINKTIME", Nothing, " Linktime 20-1000 ms  ", 24, "500", "19", kKeep, "20", "QM_LINKTIME", "20"},
    {"DATABITS", RadioOneCat, " Number of Data Bits, 7 or 8  ", 32, "8", "9", kAskAgain, "7", "QM_DATABITS", "7"},
    {"WEIGHT", WinKeyOnAPort, " Weight - Enter value from 35 to 65  ", 40, "50", "66", kAskAgain, "65", "QM_WEIGHT",
     "65"},
    {"PARITY", RadioOneCat, " Parity:  Odd, Even or None  (O,E,N)  ", 41, "N", "X", kAskAgain, "O", "QM_PARITY", "O"},
    {"CQTIMER", Nothing, " Interval 0-10 seconds  ", 26, "0", "11", kAskAgain, "10", "QM_CQTIMER", "10"},
    {"BORDER", Nothing, " Choose Border Width 0 - 3        ", 33, "1", "4", kAskAgain, "0", "QM_BORDER", "0"},
    {"CWSTART", Nothing, " Select F2 start position:      ", 30, "0", "2", kBeepAgain, "6", "QM_CWSTART", "6"},
    {"RUNRANGE", Nothing, " Select RUN Range for ESM (0-10):  ", 36, "0", "11", kBeepAgain, "10", "QM_RUNRANGE",
     "10"},
    {"PTTLEAD", Nothing, " Select PTT Lead delay 0-500 ms         ", 36, "10", "501", kBeepAgain, "500",
     "QM_PTTLEAD", "500"},
    {"PTTTAIL", Nothing, " Select PTT Tail delay 0-500 ms        ", 36, "10", "501", kBeepAgain, "0", "QM_PTTTAIL",
     "0"},
    {"MINWPM", Nothing, " Select WinKey winimum WPM  5-50    ", 37, "15", "4", kBeepAgain, "5", "QM_MINWPM", "5"},
    {"MINWPM", Nothing, " Select WinKey winimum WPM  5-50    ", 37, "15", "51", kBeepAgain, "50", "QM_MINWPM", "50"},
    {"WPMRANGE", Nothing, " Select WinKey WPM Range 1-50      ", 34, "30", "0", kBeepAgain, "50", "QM_WPMRANGE",
     "50"},
    {"POTRANGE", Nothing, " Select WinKey Pot Range - 127 or 255    ", 42, "127", "200", kBeepAgain, "255",
     "QM_POTRANGE", "255"},
    {"WKEXTN", Nothing, " Select WinKey Extension 0-250     ", 34, "0", "251", kBeepAgain, "250", "QM_WKEXTN", "250"},
    {"WKCOMP", Nothing, " Select WinKey Compensation 0-250  ", 34, "0", "251", kBeepAgain, "250", "QM_WKCOMP",
     "250"},
};

TEST(SettingsPrompts, AValidValueIsSavedAndAnOutOfRangeOneRefused) {
  for (const PromptCase& c : kPromptCases) {
    CommandWorld w;
    c.before(w.st);
    std::string keys = Answer(c.refused);
    if (c.reaction != kKeep) keys += Answer(c.accepted);
    const CommandEnding ending = std::string(c.word) == "BORDER" ? CommandEnding::kRedraw : CommandEnding::kFinish;
    EXPECT_EQ(w.typed(c.word, keys), ending) << c.word;
    EXPECT_EQ(w.screen.pendingKeys(), 0u) << c.word;
    // The field may stand over the prompt's last blanks.
    EXPECT_TRUE(w.shown(25, 1, std::string(c.prompt).substr(0, static_cast<size_t>(c.col - 1)))) << c.word;
    EXPECT_TRUE(w.shown(25, c.col, c.current)) << c.word << ": the field shows the current value";
    const int beeps = c.reaction == kAskAgain ? 2 : c.reaction == kBeepAgain ? 1 : 0;
    EXPECT_EQ(w.beeps(), beeps) << c.word << " refusing " << c.refused;
    EXPECT_EQ(w.iniValue(c.key), c.reaction == kKeep ? c.current : c.saved) << c.word;

    if (c.reaction == kKeep) {
      CommandWorld again;
      c.before(again.st);
      again.typed(c.word, Answer(c.accepted));
      EXPECT_EQ(again.iniValue(c.key), c.saved) << c.word;
    }
  }
}

TEST(SettingsPrompts, CatLinePromptsNeedARadioOneCatPort) {
  for (const char* word : {"STOPBIT1", "STOPBIT2", "BPS1", "BPS2", "DATABITS", "PARITY"}) {
    CommandWorld w;
    w.st.tk.settings.rig2Port = 2;  // radio 2 alone is not enough
    EXPECT_EQ(w.typed(word), CommandEnding::kFinish) << word << " asked nothing";
    EXPECT_FALSE(w.rig.called("mark ports closed")) << word;
  }
}

TEST(SettingsPrompts, WeightNeedsTheWinKeyAndAKeyingPort) {
  CommandWorld w;
  w.st.tk.settings.keyer1Port = 1;
  EXPECT_EQ(w.typed("WEIGHT"), CommandEnding::kFinish);  // nothing asked
  EXPECT_EQ(w.iniValue("QM_WEIGHT"), "50");
}

TEST(SettingsPrompts, BitRateIsStoredUncheckedAndItsRigSetUpReloaded) {
  CommandWorld w;
  w.st.tk.settings.rig1Port = 1;
  w.rig.monitorOn = true;
  w.typed("BPS1", Answer("38400"));
  EXPECT_EQ(w.iniValue("QM_BPS1"), "38400");
  EXPECT_EQ(w.st.tk.settings.pollTimeMs, 200);
  EXPECT_EQ(w.st.tk.settings.rigLinkMs, 140);
  EXPECT_FALSE(w.rig.monitorOn);
  EXPECT_TRUE(w.rig.called("mark ports closed"));
  EXPECT_TRUE(w.rig.called("bit rate 1 was 4800")) << "kept for a port that refuses 38400";
  EXPECT_TRUE(w.shown(25, 1, " Bits per second 1"));
}

TEST(SettingsPrompts, BitRate99SwitchesTheByteMonitorAndIsNeverSaved) {
  CommandWorld w;
  w.st.tk.settings.rig1Port = 1;
  w.typed("BPS2", Answer("99"));
  EXPECT_TRUE(w.rig.monitorOn);
  EXPECT_EQ(w.iniValue("QM_BPS2"), "4800");
  EXPECT_FALSE(w.rig.called("mark ports closed")) << "the radio set-up is left as it is";
}

TEST(SettingsPrompts, BorderAboveWindowsFiveRefusesNothingTyped) {
  CommandWorld w;
  w.st.tk.windowsMajorVersion = 6;
  w.typed("BORDER", Answer("") + Answer("3"));
  EXPECT_TRUE(w.shown(25, 1, " Choose Border Width 1 - 3      "));
  EXPECT_EQ(w.beeps(), 2);
  EXPECT_EQ(w.iniValue("QM_BORDER"), "3");
  EXPECT_EQ(w.st.tk.screenColOffset, 3);
  EXPECT_EQ(w.con.cols(), 86);
}

TEST(SettingsPrompts, CwStartTakesOnlyTheTextZeroOrThreeToSix) {
  CommandWorld w;
  w.st.tk.settings.cwStartPosition = 4;
  w.typed("CWSTART", Answer("1") + Answer("0"));
  EXPECT_EQ(w.beeps(), 1);
  EXPECT_EQ(w.iniValue("QM_CWSTART"), "0");
}

TEST(SettingsPrompts, CwNumberOptionsAskFiveStepsAndRepairAShortValue) {
  CommandWorld w;
  w.st.tk.settings.cwZeroOptions = "O19";
  // Step 1 refuses X and asks again; Enter keeps every other prefilled option.
  w.typed("CWZERO", Answer("X") + "\r\r\r\r\r");
  EXPECT_TRUE(w.shown(25, 1, " Choose 0 (Zero), O (Letter) or T for non-leading Zeros  "));
  EXPECT_TRUE(w.shown(25, 35, "N")) << "the suppress option the repair added";
  EXPECT_TRUE(w.shown(25, 1, " Choose Serial padding factor 0-5  "));
  EXPECT_EQ(w.beeps(), 2);
  EXPECT_EQ(w.iniValue("QM_CWZERO"), "O19N0");
  EXPECT_EQ(w.st.tk.settings.cwNumber.paddingFactor, "0");
}

TEST(SettingsPrompts, CwNumberFigureOneCanBeTypedBack) {
  CommandWorld w;
  w.st.tk.settings.cwZeroOptions = "0A9N0";
  w.typed("CWZERO", std::string("\r\r") + Answer("1") + "\r\r");
  EXPECT_EQ(w.iniValue("QM_CWZERO"), "019N0");
  EXPECT_EQ(logger::CompletedCwZeroOptions("019N"), "019N0");
  EXPECT_EQ(logger::CompletedCwZeroOptions("01"), "01");
}

TEST(SettingsPrompts, PttSwitchesSayWhatTheyDidAndSendThePinsToAReadyWinKey) {
  CommandWorld w;
  w.typed("PTTOFF");
  EXPECT_TRUE(w.shown(25, 1, " PTT is now OFF      "));
  EXPECT_EQ(w.iniValue("QM_PTTON"), "0");
  w.typed("PTTON");
  EXPECT_TRUE(w.shown(25, 1, " PTT is now ON      "));
  EXPECT_EQ(w.iniValue("QM_PTTON"), "1");
  EXPECT_GE(w.clock.totalSleptMs(), 3000);

  // A first-generation keyer: sidetone off, key output 1 on, 4 x 1 + PTT.
  w.st.tk.settings.sidetoneOn = 1;
  EXPECT_EQ(logger::WinKeyPinConfiguration(w.st), (std::vector<uint8_t>{9, 5}));
  EXPECT_EQ(w.st.tk.settings.sidetoneOn, 0);
  w.st.winkey.winkeyGeneration = 2;
  w.st.winkey.keyOutput2 = 1;
  EXPECT_EQ(logger::WinKeyPinConfiguration(w.st), (std::vector<uint8_t>{9, 13}));
}

TEST(SettingsToggles, EachSaysItsNewStateAndIsSaved) {
  struct Toggle {
    const char* word;
    const char* shownOn;
    const char* key;
  };
  for (const Toggle& t : {Toggle{"AUTOINSERT", " Auto Insert is now ON ", "QM_AUTOINS"},
                          Toggle{"FORCENUM", " Force Numeric is now ON ", "QM_FORCENUM"}}) {
    CommandWorld w;
    w.typed(t.word);
    EXPECT_TRUE(w.shown(25, 1, t.shownOn)) << t.word;
    EXPECT_EQ(w.iniValue(t.key), "1") << t.word;
    EXPECT_GE(w.clock.totalSleptMs(), 2000) << t.word;
  }
  CommandWorld w;
  w.typed("AUTOFILL");
  EXPECT_TRUE(w.shown(25, 1, " Auto Fill (S&P Mode) is now Disabled "));
  EXPECT_EQ(w.iniValue("QM_AUTOFILL"), "0");
}

TEST(SettingsToggles, LogOnEnterStaysWhileEsmIsOn) {
  CommandWorld w;
  w.st.tk.esmOn = 1;
  w.typed("LOGONENTER");
  EXPECT_EQ(w.iniValue("QM_LOGENTER"), "N");
  w.st.tk.esmOn = 0;
  w.typed("LOGONENTER");
  EXPECT_EQ(w.iniValue("QM_LOGENTER"), "Y");
}

TEST(ScreenColours, FiveStepsWithAPaletteAndColoursAWindowCouldNotShowRefused) {
  CommandWorld w;
  // Window colour: 16 is out of range, 7 would hide the window's text; 2 is
  // taken. Log and entry colours keep theirs; title 7 is refused, 8 taken;
  // the desk becomes 0.
  w.typed("COLOUR", Answer("16") + Answer("7") + Answer("2") + "\r\r" + Answer("7") + Answer("8") + Answer("0"));
  EXPECT_EQ(w.beeps(), 3);
  EXPECT_EQ(w.st.tk.window.windowColour, 2);
  EXPECT_EQ(w.st.tk.window.titleColour, 8);
  EXPECT_EQ(w.st.tk.deskColour, 0);
  EXPECT_TRUE(w.shown(25, 1, " Window Colour     0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15  ?"));
  EXPECT_TRUE(w.shown(25, 1, " Background Colour "));
  EXPECT_FALSE(w.exists("QM.INI")) << "saved with the next save";
  // What the editor took, the configuration file takes back.
  w.typed("AUTOINSERT");
  CommandWorld reread;
  ASSERT_EQ(platform::CopyFileOverwrite(w.dir.file("QM.INI"), reread.dir.file("QM.INI")), platform::FileResult::kOk);
  console::LoadConfiguration(reread.st.tk, reread.st.workDir);
  EXPECT_EQ(reread.st.tk.window.windowColour, 2);
  EXPECT_EQ(reread.st.tk.window.titleColour, 8);
}

}  // namespace
