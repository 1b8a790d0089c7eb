#include "logger/commands/command_dispatcher.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "refdata/master_data.h"

#include <functional>
#include <set>
#include <string>

#include "console/typed_commands.h"
#include "logger/commands/settings_prompts.h"
#include "tests/logger/support/command_world.h"

namespace {

using logger::CommandEnding;
using logger::LoggerState;
using testing_support::CommandWorld;
using testing_support::RigOf;

constexpr const char* kEsc = "\x1b";

const char* EndingName(CommandEnding e) {
  switch (e) {
    case CommandEnding::kFinish: return "finish";
    case CommandEnding::kRedraw: return "redraw";
    case CommandEnding::kNewQso: return "new QSO";
    case CommandEnding::kResume: return "resume";
    case CommandEnding::kReturn: return "return";
    case CommandEnding::kReload: return "reload";
    case CommandEnding::kNotACommand: return "not a command";
    case CommandEnding::kNotEntered: return "not entered";
  }
  return "?";
}

// Words that end by redrawing but save QM.INI themselves.
const std::set<std::string> kRedrawsThatSave = {"BORDER", "WINKEY", "PORTS", "RATE"};

struct RowCase {
  const char* word;
  CommandEnding ending;
  std::string keys;                                // what the command asks for
  std::function<void(LoggerState&)> before;        // the state it meets
  std::function<bool(const LoggerState&)> change;  // what it changed
  const char* what;
};

void Nothing(LoggerState&) {}
bool Unchanged(const LoggerState&) { return true; }
std::string Answer(const std::string& text) { return kEsc + text + "\r"; }

console::Settings& S(LoggerState& st) { return st.tk.settings; }
const console::Settings& S(const LoggerState& st) { return st.tk.settings; }

const RowCase kRowCases[] = {
    {"B40", CommandEnding::kReturn, "", Nothing, [](auto& st) { return st.tk.enteredCall == "B40"; }, "band word kept"},
    {"DUMP", CommandEnding::kNewQso, "Q\r", Nothing, [](auto& st) { return RigOf(st).called("mark ports closed"); },
     "backup tried, CAT ports marked closed"},
    {"Q", CommandEnding::kResume, "",
     [](auto& st) { st.tk.fieldInput.loggedCall = "ZQ1ABC"; },
     [](auto& st) { return st.tk.enteredCall == "ZQ1ABC"; }, "the last call back in the field"},
    {"BORDER", CommandEnding::kRedraw, Answer("2"), Nothing,
     [](auto& st) { return st.tk.borderWidth == 2 && st.tk.screenRowOffset == 2 && st.tk.con.rows() == 29; },
     "border 2, origin moved, console 29 rows"},
    {"WKINIT", CommandEnding::kFinish, "", Nothing, Unchanged, "WinKey started"},
    {"CODEPAGE", CommandEnding::kFinish, Answer("850"), Nothing, [](auto& st) { return S(st).codePage == 850; },
     "code page 850"},
    {"AUTOFILL", CommandEnding::kFinish, "", Nothing, [](auto& st) { return S(st).autoFill == 0; }, "auto fill off"},
    {"QSY3", CommandEnding::kFinish, "", Nothing, Unchanged, "nothing"},
    {"QTC", CommandEnding::kFinish, "", Nothing, Unchanged, "nothing"},
    {"HELP", CommandEnding::kRedraw, " ", Nothing, [](auto& st) { return st.helpViewer.fileMissing; },
     "help viewer (no HELP.TXT here)"},
    {"ONLINE", CommandEnding::kRedraw, "",
     [](auto& st) {
       S(st).onlineMode = 0;
       st.offlineEntry.logDatePromptPending = true;
     },
     [](auto& st) { return S(st).onlineMode == 1 && !st.offlineEntry.logDatePromptPending; }, "online"},
    {"OFFLINE", CommandEnding::kReload, "", Nothing,
     [](auto& st) { return S(st).onlineMode == 0 && st.offlineEntry.logDatePromptPending; }, "offline, log date due"},
    {"ZAP", CommandEnding::kRedraw, "",
     [](auto& st) { st.logTables.totalQsos = 1; },
     [](auto& st) { return st.tk.enteredCall.empty() && st.logTables.totalQsos == 1; }, "entry cleared, log kept"},
    {"MEMO", CommandEnding::kResume, "\r\r", Nothing,
     [](auto& st) { return st.tk.enteredCall.empty() && st.skedList.entries.empty(); },
     "sked entry left empty: nothing kept, field cleared"},
    {"M", CommandEnding::kResume, "\r\r", Nothing, [](auto& st) { return st.tk.enteredCall.empty(); }, "as MEMO"},
    {"RESET", CommandEnding::kRedraw, "",
     [](auto& st) {
       EXPECT_EQ(platform::WriteFileAtomic(st.workDir + "/QM.INI", "QM_STEPFREQ =250\r\n"), platform::FileResult::kOk);
       S(st).stepFrequencyKhz = 0;
     },
     [](auto& st) { return S(st).stepFrequencyKhz == 250; }, "configuration read again"},
    {"BANDMODETIME", CommandEnding::kResume, "", Nothing, [](auto& st) { return st.tk.enteredCall.empty(); },
     "field cleared"},
    {"TIMER", CommandEnding::kResume, "", Nothing, [](auto& st) { return st.tk.enteredCall.empty(); },
     "field cleared"},
    {"RST", CommandEnding::kRedraw, "",
     [](auto& st) {
       S(st).rstsLayout = "Y";
       st.tk.esmOn = 1;
     },
     [](auto& st) {
       return S(st).rstsLayout == "N" && st.tk.esmOn == 0 && st.reportLayout.savedEsmOn == 1 &&
              st.session.entryLine.reportSentCol == 31 && st.session.entryLine.reportReceivedCol == 35;
     },
     "both reports asked, ESM off"},
    {"QTCCHAR", CommandEnding::kNewQso, "", Nothing, Unchanged, "nothing"},
    {"TUNE", CommandEnding::kNewQso, "", Nothing, [](auto& st) { return st.tk.enteredCall.empty(); },
     "field cleared"},
    {"NO160", CommandEnding::kNewQso, "", Nothing, Unchanged, "nothing"},
    {"SETDUPE", CommandEnding::kNewQso, "", Nothing, Unchanged, "nothing"},
    {"WINKEY", CommandEnding::kNewQso, "", Nothing, [](auto& st) { return S(st).winkeyEnabled == 0; },
     "no keyer port: hint only"},
    {"WINKEY", CommandEnding::kRedraw, " ",
     [](auto& st) { S(st).keyer1Port = 2; },
     [](auto& st) { return S(st).winkeyEnabled == 0 && st.winkey.winkeyAnswered == 0; },
     "no WinKey answers: off again, status shown"},
    {"WKSPEED", CommandEnding::kFinish, "K\r", Nothing, [](auto& st) { return S(st).winkeySpeedControl == "K"; },
     "WinKey speed control"},
    {"IAMBICA", CommandEnding::kFinish, "", Nothing, Unchanged, "WinKey mode"},
    {"AUTOSPACE", CommandEnding::kFinish, "", Nothing, Unchanged, "WinKey mode"},
    {"STATUS", CommandEnding::kRedraw, " ", Nothing, Unchanged, "status page"},
    {"PORTS", CommandEnding::kRedraw, "", Nothing, [](auto& st) { return st.ports.portsStartedFromCommand == 1; },
     "port dialog from the command"},
    {"POLLTIME", CommandEnding::kFinish, Answer("200"), Nothing,
     [](auto& st) { return S(st).pollTimeMs == 200 && S(st).refreshCountdownStart == 75; }, "poll time 200"},
    {"LINKTIME", CommandEnding::kFinish, Answer("100"), Nothing, [](auto& st) { return S(st).rigLinkMs == 100; },
     "link time 100"},
    {"STEP", CommandEnding::kFinish, Answer("500"), Nothing, [](auto& st) { return S(st).stepFrequencyKhz == 500; },
     "QSY step 500"},
    {"DATABITS", CommandEnding::kFinish, Answer("7"), [](auto& st) { S(st).rig1Port = 1; },
     [](auto& st) { return S(st).rigDataBits == 7; }, "7 data bits"},
    {"STOPBITS", CommandEnding::kFinish, Answer("1"), [](auto& st) { S(st).rig1Port = 1; },
     [](auto& st) { return S(st).rig1StopBits == 1 && S(st).rig2StopBits == 2; }, "radio 1 one stop bit"},
    {"STOPBIT2", CommandEnding::kFinish, Answer("1"), [](auto& st) { S(st).rig1Port = 1; },
     [](auto& st) { return S(st).rig2StopBits == 1 && S(st).rig1StopBits == 2; }, "radio 2 one stop bit"},
    {"BPS", CommandEnding::kFinish, Answer("9600"), [](auto& st) { S(st).rig1Port = 1; },
     [](auto& st) { return S(st).rig1Bps == 9600 && S(st).pollTimeMs == 300 && S(st).rigLinkMs == 240; },
     "radio 1 at 9600, times derived"},
    {"BPS2", CommandEnding::kFinish, Answer("19200"), [](auto& st) { S(st).rig1Port = 1; },
     [](auto& st) { return S(st).rig2Bps == 19200 && S(st).rig1Bps == 4800; }, "radio 2 at 19200"},
    {"PARITY", CommandEnding::kFinish, Answer("E"), [](auto& st) { S(st).rig1Port = 1; },
     [](auto& st) { return S(st).rigParity == "E"; }, "even parity"},
    {"WEIGHT", CommandEnding::kFinish, Answer("40"),
     [](auto& st) {
       S(st).winkeyEnabled = 1;
       S(st).keyer1Port = 3;
     },
     [](auto& st) { return S(st).keyerWeight == 40; }, "weight 40"},
    {"SHARECOM", CommandEnding::kFinish, "", Nothing,
     [](auto& st) { return S(st).portSharing == 1 && S(st).rig1Channel == 16; }, "port sharing on"},
    {"CALIBRATE", CommandEnding::kFinish, "", Nothing, Unchanged, "keyer calibrated"},
    {"FORCENUM", CommandEnding::kFinish, "", Nothing, [](auto& st) { return S(st).forceNumeric == 1; },
     "force numeric on"},
    {"PRIORITY", CommandEnding::kFinish, "", Nothing,
     [](auto& st) { return S(st).priority == 1 && st.tk.priority.appliedPriority == 1; }, "high priority"},
    {"POINTS", CommandEnding::kNewQso, "", Nothing, Unchanged, "nothing"},
    {"R", CommandEnding::kFinish, "", Nothing, [](auto& st) { return st.cqRepeat.cqRepeatOn == 1; },
     "CQ repeat on"},
    {"R10", CommandEnding::kFinish, "", Nothing,
     [](auto& st) { return st.cqRepeat.cqRepeatOn == 1 && S(st).cqRepeatSeconds == 10; }, "CQ repeat every 10 s"},
    {"CQTIMER", CommandEnding::kFinish, Answer("7"), Nothing, [](auto& st) { return S(st).cqRepeatSeconds == 7; },
     "CQ interval 7"},
    {"AUTOINSERT", CommandEnding::kFinish, "", Nothing, [](auto& st) { return S(st).autoInsert == 1; },
     "auto insert on"},
    {"RATE", CommandEnding::kRedraw, "", Nothing, [](auto& st) { return st.rateWindow.rateWindowOn == 0; },
     "rate window off"},
    {"SUPER", CommandEnding::kFinish, "",
     [](auto& st) {
       EXPECT_EQ(platform::WriteFileAtomic(st.workDir + "/MASTER.DTA", refdata::BuildMasterData({"DL1ABC"})),
                 platform::FileResult::kOk);
     },
     [](auto& st) { return S(st).scpEnabled == 1; }, "auto SCP on"},
    {"LOGONENTER", CommandEnding::kFinish, "", Nothing,
     [](auto& st) { return S(st).logOnEnter == "Y" && st.tk.fieldInput.savedLogOnEnter == "Y"; }, "log on Enter"},
    {"SHOW", CommandEnding::kNewQso, "", Nothing, [](auto& st) { return st.tk.fieldInput.keyTestMode == 1; },
     "key diagnostics on"},
    {"AUDIT", CommandEnding::kFinish, "", Nothing, [](auto& st) { return S(st).auditText == 1; }, "audit text on"},
    {"NOAUDIT", CommandEnding::kFinish, "", [](auto& st) { S(st).auditText = 1; },
     [](auto& st) { return S(st).auditText == 0; }, "audit text off"},
    {"BEEP", CommandEnding::kFinish, "", Nothing, [](auto& st) { return S(st).dupeBeep == 1; }, "dupe beep on"},
    {"SIDETONE", CommandEnding::kFinish, "", Nothing, [](auto& st) { return S(st).sidetoneOn == 1; },
     "sidetone on"},
    {"ESM", CommandEnding::kFinish, "", [](auto& st) { S(st).keyer1Port = 1; },
     [](auto& st) { return st.tk.esmOn == 1 && S(st).logOnEnter == "N"; }, "ESM on in CW"},
    {"CWSTART", CommandEnding::kFinish, Answer("4"), Nothing, [](auto& st) { return S(st).cwStartPosition == 4; },
     "CW starts at 4"},
    {"RUNRANGE", CommandEnding::kFinish, Answer("5"), Nothing, [](auto& st) { return S(st).runRange == 5; },
     "run range 5"},
    {"CWZERO", CommandEnding::kFinish, Answer("T") + "\r" + Answer("A") + "\r" + Answer("3"), Nothing,
     [](auto& st) { return S(st).cwZeroOptions == "TA9N3" && S(st).cwNumber.zeroChar == "T"; }, "CW numbers TA9N3"},
    {"PTTLEAD", CommandEnding::kFinish, Answer("120"), Nothing, [](auto& st) { return S(st).pttLeadMs == 120; },
     "PTT lead 120"},
    {"PTTOFF", CommandEnding::kFinish, "", Nothing, [](auto& st) { return S(st).pttEnabled == 0; }, "PTT off"},
    {"WKCOMP", CommandEnding::kFinish, Answer("25"), Nothing, [](auto& st) { return S(st).winkeyCompensation == 25; },
     "key compensation 25"},
    {"LINK", CommandEnding::kResume, "", Nothing,
     [](auto& st) { return !RigOf(st).linkOn && st.tk.enteredCall.empty(); }, "rig link off"},
    {"CW", CommandEnding::kNewQso, "", Nothing, [](auto& st) { return st.modeText == "CW"; }, "mode unchanged"},
    {"SSB", CommandEnding::kNewQso, "", Nothing, [](auto& st) { return st.modeText == "CW"; }, "mode unchanged"},
    {"ANYBAND", CommandEnding::kNewQso, " ", Nothing, Unchanged, "band-count list, closed with a key"},
    {"4BAND", CommandEnding::kNewQso, " ", Nothing, Unchanged, "band-count list, closed with a key"},
    {"15S", CommandEnding::kReturn, "", Nothing, [](auto& st) { return st.tk.enteredCall == "B15"; },
     "band word B15"},
    {"80C", CommandEnding::kReturn, "", Nothing, [](auto& st) { return st.tk.enteredCall == "B80"; },
     "band word B80"},
    {"LOAD", CommandEnding::kFinish, Answer("rda"),
     [](auto& st) { EXPECT_EQ(platform::WriteFileAtomic(st.workDir + "/RDA.LST", "ZQ1ABC Member 12\r\n"), platform::FileResult::kOk); },
     [](auto& st) { return S(st).listFileName == "RDA" && st.listTable.count == 1; }, "RDA.LST loaded"},
    {"RANDOM", CommandEnding::kRedraw, "", Nothing,
     [](auto& st) {
       return st.randomReport.randomReportOn == 1 && S(st).rstsLayout == "N" && st.randomReport.savedRsts == "Y";
     },
     "random reports on"},
    {"OPRZQ1ABC", CommandEnding::kNewQso, "", Nothing, Unchanged, "swallowed"},
    {"COLOUR", CommandEnding::kRedraw, Answer("4") + "\r\r\r\r", Nothing,
     [](auto& st) { return st.tk.window.windowColour == 4 && st.tk.logColour == 14; }, "window colour 4"},
    {"B160", CommandEnding::kNewQso, "", Nothing, [](auto& st) { return st.tk.enteredCall.empty(); },
     "no 160 m row: not a call"},
    {"CABRILLO", CommandEnding::kNewQso, "", Nothing, [](auto& st) { return st.tk.enteredCall.empty(); },
     "checker's word: not a call"},
    {"160C", CommandEnding::kNewQso, "", Nothing, [](auto& st) { return st.tk.enteredCall.empty(); },
     "no 160 m row: not a call"},
    {"ZQ1ABC", CommandEnding::kNotACommand, "", Nothing, [](auto& st) { return st.tk.enteredCall == "ZQ1ABC"; },
     "a callsign"},
};

TEST(TypedCommandRows, EveryRowChangesWhatItShouldAndEndsAsItShould) {
  std::set<const logger::TypedCommandRow*> covered;
  for (const RowCase& c : kRowCases) {
    CommandWorld w;
    c.before(w.st);
    CommandEnding ending = w.typed(c.word, c.keys);
    EXPECT_STREQ(EndingName(ending), EndingName(c.ending)) << c.word;
    EXPECT_TRUE(c.change(w.st)) << c.word << ": " << c.what;
    EXPECT_EQ(w.screen.pendingKeys(), 0u) << c.word << " left keys unread";

    const bool saves = ending == CommandEnding::kFinish ||
                       (ending == CommandEnding::kRedraw && kRedrawsThatSave.count(c.word) == 1);
    EXPECT_EQ(w.file("QM.INI") == console::FormatConfiguration(w.st.tk), saves) << c.word;
    EXPECT_EQ(w.st.mainLoop.redrawRequested, ending == CommandEnding::kRedraw) << c.word;
    if (ending == CommandEnding::kFinish || ending == CommandEnding::kNewQso) {
      EXPECT_EQ(w.st.tk.enteredCall, "") << c.word;
    }
    if (const logger::TypedCommandRow* row = logger::FindTypedCommandRow(c.word)) covered.insert(row);
  }
  // END has its own tests below.
  covered.insert(logger::FindTypedCommandRow("END"));
  for (const logger::TypedCommandRow& row : logger::TypedCommandRows())
    EXPECT_EQ(covered.count(&row), 1u) << "no case for the row of " << row.words;
}

TEST(TypedCommandRows, TheFirstMatchingRowWinsInTheTableOrder) {
  // OPR begins both OPR and OPRXYZ; OPERATOR is no OPR word and has no row.
  EXPECT_EQ(logger::FindTypedCommandRow("OPR"), logger::FindTypedCommandRow("OPRXYZ"));
  EXPECT_EQ(logger::FindTypedCommandRow("OPERATOR"), nullptr);
  EXPECT_EQ(logger::FindTypedCommandRow("B15")->ending, CommandEnding::kReturn);
  EXPECT_EQ(logger::FindTypedCommandRow("ZQ1ABC"), nullptr);
  EXPECT_EQ(logger::FindTypedCommandRow(""), nullptr);
}

TEST(TypedCommandRows, EveryWordTheRecogniserMakesIsACommandAndNeverACall) {
  auto check = [](std::string_view word) {
    CommandWorld w;
    const bool hasRow = logger::FindTypedCommandRow(word) != nullptr;
    EXPECT_TRUE(hasRow || logger::IsUnservedCommandWord(word)) << word;
  };
  for (const auto& r : console::BandShortcutTable) check(r.word);
  for (const auto& r : console::CommandAliasTable) check(r.word);
  for (std::string_view word : console::TypedCommandTable) check(word);
  for (const char* word : {"B50", "B2320", "160S", "SET160", "HQ", "RESCORE", "FORCEHQ", "MAP", "WRITE", "PRINT",
                           "COMMA", "LOCATOR", "UNLOAD", "OPERATOR"}) {
    EXPECT_TRUE(logger::IsUnservedCommandWord(word)) << word;
  }
  EXPECT_FALSE(logger::IsUnservedCommandWord("ZQ1ABC"));
  EXPECT_FALSE(logger::IsUnservedCommandWord("OPRA"));  // it has its row
}

TEST(TypedCommandRows, AWordWithoutARowSaysSoOnTheMessageLine) {
  CommandWorld w;
  EXPECT_EQ(w.typed("B144"), CommandEnding::kNewQso);
  EXPECT_TRUE(w.shown(25, 1, " B144 is not a command of this logger"));
}

TEST(TypedCommandRows, OnlyEnterDispatches) {
  CommandWorld w;
  w.callField.inputText = "H";
  w.callField.inputExitCode = console::FIELD_EXIT_TAB;
  EXPECT_EQ(logger::DispatchTypedCommand(w.st, w.callField), CommandEnding::kNotEntered);
  EXPECT_FALSE(w.st.helpViewer.fileMissing);
}

TEST(TypedCommandRows, QPutsTheLastCallAtTheCallPositionAndClearsTheExitCode) {
  CommandWorld w;
  w.st.tk.fieldInput.loggedCall = "ZQ9ZZ";
  EXPECT_EQ(w.typed("Q"), CommandEnding::kResume);
  w.con.present();
  EXPECT_EQ(w.now(23, 18, 5), "ZQ9ZZ");
  EXPECT_EQ(w.callField.inputText, "ZQ9ZZ");
  EXPECT_EQ(w.callField.inputExitCode, 0);
}

TEST(TypedCommandRows, CqRepeatWithASecondsCountSwitchesOnThenROff) {
  CommandWorld w;
  w.typed("R5");
  EXPECT_EQ(w.st.cqRepeat.cqRepeatOn, 1);
  EXPECT_EQ(w.iniValue("QM_CQTIMER"), "5");
  EXPECT_TRUE(w.shown(25, 2, "CQ Repeat 5 seconds" + std::string(57, ' ')));
  w.typed("R");
  EXPECT_EQ(w.st.cqRepeat.cqRepeatOn, 0);
  EXPECT_TRUE(w.shown(25, 2, "CQ Repeat is Off"));
  w.typed("R1");
  EXPECT_TRUE(w.shown(25, 2, "CQ Repeat 1 second "));
}

TEST(TypedCommandRows, WinKeyHintsChangeNothing) {
  {
    CommandWorld w;
    EXPECT_EQ(w.typed("WINKEY"), CommandEnding::kNewQso);
    EXPECT_TRUE(w.shown(25, 1, " Use PORTS command to enable a keyer port "));
  }
  {
    CommandWorld w;
    w.st.tk.settings.keyer1Port = 1;
    w.st.tk.settings.portSharing = 1;
    EXPECT_EQ(w.typed("WINKEY"), CommandEnding::kNewQso);
    EXPECT_TRUE(w.shown(25, 1, " Cannot switch when Port is shared"));
    EXPECT_EQ(w.st.tk.settings.winkeyEnabled, 0);
    EXPECT_FALSE(w.exists("QM.INI"));
  }
}

TEST(TypedCommandRows, EsmNeedsCwAndAKeyerPortButStillSaves) {
  for (auto setup : {+[](CommandWorld& w) { w.st.modeText = "SSB"; w.st.tk.settings.keyer1Port = 1; },
                     +[](CommandWorld& w) { w.st.tk.settings.keyer1Port = 0; }}) {
    CommandWorld w;
    setup(w);
    EXPECT_EQ(w.typed("ESM"), CommandEnding::kFinish);
    EXPECT_EQ(w.st.tk.esmOn, 0);
    EXPECT_TRUE(w.exists("QM.INI"));
  }
}

TEST(TypedCommandRows, CwStartAsksNothingInSearchAndPounce) {
  CommandWorld w;
  w.st.tk.fieldInput.searchPounceMode = 1;
  EXPECT_EQ(w.typed("CWSTART"), CommandEnding::kFinish);  // no keys scripted: nothing was asked
  EXPECT_EQ(w.st.tk.settings.cwStartPosition, 0);
}

TEST(TypedCommandRows, RstAndRandomSwitchBackAndForth) {
  CommandWorld w;
  w.st.tk.esmOn = 1;
  w.typed("RST");
  w.typed("RST");
  EXPECT_EQ(w.st.tk.settings.rstsLayout, "Y");
  EXPECT_EQ(w.st.tk.esmOn, 1);

  w.typed("RANDOM");
  EXPECT_TRUE(w.shown(25, 1, " Random RST ON "));
  EXPECT_EQ(w.st.session.entryLine.reportReceivedCol, 35);
  w.typed("RANDOM");
  EXPECT_TRUE(w.shown(25, 1, " Random RST OFF "));
  EXPECT_EQ(w.st.tk.settings.rstsLayout, "Y");
  EXPECT_EQ(w.st.session.entryLine.reportReceivedCol, 31);
}

TEST(TypedCommandRows, PortSharingOffAndRefusedWithWinKey) {
  {
    CommandWorld w;
    w.st.tk.settings.portSharing = 1;
    w.st.tk.settings.rig1Channel = 16;
    w.typed("SHARECOM");
    EXPECT_EQ(w.st.tk.settings.portSharing, 0);
    EXPECT_EQ(w.st.tk.settings.rig1Channel, 17);
    EXPECT_TRUE(w.shown(25, 1, " Port sharing is disabled  "));
    EXPECT_EQ(w.iniValue("QM_SHARECOM"), "N");
  }
  {
    CommandWorld w;
    w.st.tk.settings.winkeyEnabled = 1;
    w.typed("SHARECOM");
    EXPECT_EQ(w.st.tk.settings.portSharing, 0);
    EXPECT_TRUE(w.shown(25, 1, " WinKey Enabled - cannot share - use WINKEY command"));
  }
}

TEST(TypedCommandRows, SwitchMessagesNameWhatTheyChanged) {
  CommandWorld w;
  w.typed("AUDIT");
  EXPECT_TRUE(w.shown(25, 1, " Auditing Enabled to ZQA24.TXT"));
  w.typed("NOAUDIT");
  EXPECT_TRUE(w.shown(25, 1, " Auditing to ZQA24.TXT Disabled."));
  w.typed("BEEP");
  EXPECT_TRUE(w.shown(25, 1, " Beep on Dupe Enabled."));
  w.typed("SIDETONE");
  EXPECT_TRUE(w.shown(25, 1, " CW Sidetone ON "));
  w.typed("PRIORITY");
  EXPECT_TRUE(w.shown(25, 1, " Priority is now 1 "));
  w.typed("PRIORITY");
  EXPECT_TRUE(w.shown(25, 1, " Priority is now 0 "));
  EXPECT_EQ(w.iniValue("QM_PRIORITY"), "0");
}

TEST(TypedCommandRows, SidetoneWithASecondGenerationWinKeyIsSentWithoutAMessage) {
  CommandWorld w;
  w.st.tk.settings.winkeyEnabled = 1;
  w.st.winkey.winkeyGeneration = 2;
  w.typed("SIDETONE");
  EXPECT_EQ(w.st.tk.settings.sidetoneOn, 1);
  EXPECT_FALSE(w.shown(25, 1, " CW Sidetone"));
  // PTT 1 + 2 x sidetone 1 + 4 x key output 1.
  EXPECT_EQ(logger::WinKeyPinConfiguration(w.st), (std::vector<uint8_t>{9, 7}));
}

}  // namespace
