#include "console/configuration.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "checker/checker_state.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace {

using console::Toolkit;
using testing_support::TempDir;
using testing_support::TestWorld;

std::string DefaultsFixture() {
  return platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/config/defaults.ini").value_or("<missing fixture>");
}

struct LineCase {
  std::string lines;
  std::function<std::string(const Toolkit&)> value;
  std::string expected;
};

std::string N(int v) { return std::to_string(v); }

// Each case is loaded over the defaults on its own.
TEST(Configuration, KeyLinesTakeGoodValuesAndKeepTheDefaultOtherwise) {
  auto wpm = [](const Toolkit& t) { return N(t.settings.wpm); };
  auto wpmSaved = [](const Toolkit& t) { return N(t.settings.wpmSaved); };
  auto keyPort1 = [](const Toolkit& t) { return N(t.settings.keyer1Port); };
  auto call = [](const Toolkit& t) { return t.settings.configCall; };
  auto parity = [](const Toolkit& t) { return t.settings.rigParity; };
  auto step = [](const Toolkit& t) { return N(t.settings.stepFrequencyKhz); };
  auto border = [](const Toolkit& t) { return N(t.borderWidth); };
  auto band = [](const Toolkit& t) { return N(t.settings.bandIndex) + "/" + t.settings.bandText; };
  auto winClr = [](const Toolkit& t) { return N(t.window.windowColour); };
  auto ttlClr = [](const Toolkit& t) { return N(t.window.titleColour); };
  auto deskClr = [](const Toolkit& t) { return N(t.deskColour); };
  auto qsoClr = [](const Toolkit& t) { return N(t.qsoEntryColour); };
  auto cont = [](const Toolkit& t) { return t.settings.continent; };
  auto bps1 = [](const Toolkit& t) { return N(t.settings.rig1Bps); };
  const std::string digits200(200, '7');

  const LineCase cases[] = {
      {"QM_WPM=70", wpm, "70"},
      {"QM_WPM=70", wpmSaved, "70"},
      {"QM_WPM=71", wpm, "28"},
      {"QM_WPM=9", wpm, "28"},
      {"QM_WPM=-30", wpm, "28"},
      {"QM_WPM   =30", wpm, "30"},
      {" QM_WPM=30", wpm, "28"},
      {"qm_wpm=30", wpm, "28"},
      {"QM_WPM=", wpm, "28"},
      {"QM_WPM=    ", wpm, "28"},
      {"QM_WPM 30", wpm, "28"},
      {"QM_WPM=fast", wpm, "28"},
      {"QM_WPM=" + digits200, wpm, "28"},
      {"QM_WPM=   35 wpm", wpm, "35"},
      {"QM_WPM=29.6", wpm, "30"},
      {"QM_WPM=30.5", wpm, "30"},
      {"QM_WPM=31.5", wpm, "32"},
      {"QM_WPM=30=40", wpm, "30"},
      {"QM_WPM=30\r\nQM_WPM=99", wpm, "30"},
      {"QM_KEYPORT1=24", keyPort1, "24"},
      {"QM_KEYPORT1=25", keyPort1, "0"},
      {"QM_KEYPORT1=54", keyPort1, "54"},
      {"QM_KEYPORT1=3\r\nQM_KEYPORT1=65539", keyPort1, "3"},
      {"QM_KEYPORT1=3\r\nQM_KEYPORT1=-1", keyPort1, "3"},
      {"QM_KEYPORT1=3\r\nQM_KEYPORT1=COM", keyPort1, "0"},
      {"QM_STEPFREQ=1000", step, "1000"},
      {"QM_STEPFREQ=1001", step, "0"},
      {"QM_STEPFREQ=5\r\nQM_STEPFREQ=-1", step, "5"},
      {"QM_CALL=ZQ1AA   ", call, "ZQ1AA"},
      {"QM_CALL= ZQ1AA", call, " ZQ1AA"},
      {"QM_CALL=   ", call, ""},
      {"QM_CALL=" + std::string(10000, 'Q'), call, std::string(12, 'Q')},
      {"QM_CALL=ZQ1AA\r\nQM_CALL=ZQ\x01" "9X", call, "ZQ1AA"},
      {"QM_CALL=ZQ1AA\r\nQM_CALL=ZQ\x7f" "9X", call, "ZQ1AA"},
      {std::string("QM_NAME=\x00\x01\x02\xff\xfe", 13), [](const Toolkit& t) { return t.settings.operatorName; }, ""},
      {"QM_NAME=M\x9aller", [](const Toolkit& t) { return t.settings.operatorName; }, "M\x9aller"},
      {"QM_NAME=" + std::string(10000, 'n'), [](const Toolkit& t) { return t.settings.operatorName; }, std::string(32, 'n')},
      {"QM_ADD1=" + std::string(100, 'a'), [](const Toolkit& t) { return t.settings.addressLine[0]; }, std::string(25, 'a')},
      {"QM_LCTR=" + std::string(10000, 'J'), [](const Toolkit& t) { return t.settings.ownLocator; }, "JJJJJJ"},
      {"QM_EMAIL=" + std::string(100, 'e'), [](const Toolkit& t) { return t.settings.emailAddress; }, std::string(45, 'e')},
      {"MSG1=" + std::string(10000, 'm'), [](const Toolkit& t) { return t.settings.fkeyMessages[0]; }, std::string(54, 'm')},
      {"MSG2=CQ\tTEST", [](const Toolkit& t) { return t.settings.fkeyMessages[1]; }, "#C #T #S#E"},
      {"QM_PARITY=E", parity, "E"},
      {"QM_PARITY=e", parity, "N"},
      {"QM_PARITY=" + std::string(200, 'E'), parity, "N"},
      {"QM_BORDER=0", border, "0"},
      {"QM_BORDER=3", border, "3"},
      {"QM_BORDER=4", border, "1"},
      {"QM_BORDER=-1", border, "1"},
      {"QM_BAND=0", band, "3/20"},
      {"QM_BAND=6", band, "6/160"},
      {"QM_BAND=2\r\nQM_BAND=7", band, "2/15"},
      {"QM_WINCLR=4", winClr, "4"},
      {"QM_WINCLR=7", winClr, "1"},
      {"QM_WINCLR=15", winClr, "1"},
      {"QM_WINCLR=16", winClr, "1"},
      {"QM_TTLCLR=15", ttlClr, "15"},
      {"QM_TTLCLR=7", ttlClr, "0"},
      {"QM_DESKCLR=0", deskClr, "0"},
      {"QM_DESKCLR=16", deskClr, "3"},
      {"QM_QSOCLR=-1", qsoClr, "15"},
      {"QM_CONT=SA", cont, "SA"},
      {"QM_CONT=AS", cont, "AS"},
      {"QM_CONT=XX", cont, ""},
      {"QM_BPS1=38400", bps1, "38400"},
      {"QM_BPS=9600", bps1, "9600"},
      {"QM_BPS1=2147483648", bps1, "4800"},
      {"QM_STOPBITS=1", [](const Toolkit& t) { return N(t.settings.rig1StopBits); }, "1"},
      {"QM_CWSTART=2", [](const Toolkit& t) { return N(t.settings.cwStartPosition); }, "0"},
      {"QM_CWSTART=5", [](const Toolkit& t) { return N(t.settings.cwStartPosition); }, "5"},
      {"QM_CWSTART=40000", [](const Toolkit& t) { return N(t.settings.cwStartPosition); }, "0"},
      {"QM_WKSWITCH=5", [](const Toolkit& t) { return N(t.settings.winkeySwitchpoint); }, "40"},
      {"QM_WKSWITCH=0", [](const Toolkit& t) { return N(t.settings.winkeySwitchpoint); }, "0"},
      {"QM_POTRANGE=200", [](const Toolkit& t) { return N(t.settings.winkeyPotRange); }, "127"},
      {"QM_POTRANGE=255", [](const Toolkit& t) { return N(t.settings.winkeyPotRange); }, "255"},
      {"QM_MODE=-1", [](const Toolkit& t) { return N(t.settings.insertMode); }, "0"},
      {"QM_MODE=1", [](const Toolkit& t) { return N(t.settings.insertMode); }, "1"},
      {"QM_WKSPEED=K\r\nQM_WKSPEED=k", [](const Toolkit& t) { return t.settings.winkeySpeedControl; }, "P"},
      {"QM_WKSPEED=K", [](const Toolkit& t) { return t.settings.winkeySpeedControl; }, "K"},
      {"QM_DISTUNIT=M", [](const Toolkit& t) { return t.settings.distanceUnit; }, "M"},
      {"QM_SHARECOM=y", [](const Toolkit& t) { return N(t.settings.portSharing); }, "1"},
      {"QM_SHARECOM=y\r\nQM_SHARECOM=yes", [](const Toolkit& t) { return N(t.settings.portSharing); }, "0"},
      {"QM_VRSTS=Y", [](const Toolkit& t) { return t.settings.vhfRsts; }, "N"},
      {"QM_TIMERTYP=BM", [](const Toolkit& t) { return t.settings.timerType; }, "BM"},
      {"QM_TIMERTYP=bm", [](const Toolkit& t) { return t.settings.timerType; }, "B"},
      {"QM_LOAD=rda", [](const Toolkit& t) { return t.settings.listFileName; }, "RDA"},
      {"QM_LOAD=../../etc/x", [](const Toolkit& t) { return t.settings.listFileName; }, "../../ET"},
      {"QM_CALWIN=3000.75", [](const Toolkit& t) { return std::to_string(t.settings.keyerCalibration); }, "3000.750000"},
      {"QM_CALWIN=junk", [](const Toolkit& t) { return std::to_string(t.settings.keyerCalibration); }, "0.000000"},
      {"QM_CALWIN=1" + std::string(60, '0'), [](const Toolkit& t) { return std::to_string(t.settings.keyerCalibration); },
       "2345.000000"},
      {"QM_NOSUCHKEY=1\r\n; a comment\r\n\r\nQM_WPM=33", wpm, "33"},
  };
  for (const auto& c : cases) {
    TestWorld w;
    console::SetConfigurationDefaults(w.tk);
    console::ApplyConfigurationText(w.tk, c.lines);
    EXPECT_EQ(c.value(w.tk), c.expected) << c.lines;
  }
}

TEST(Configuration, BorderZeroIsRaisedToOneBeforeWindowsFive) {
  TestWorld w;
  w.tk.windowsMajorVersion = 4;
  console::SetConfigurationDefaults(w.tk);
  console::ApplyConfigurationText(w.tk, "QM_BORDER=2\r\nQM_BORDER=0");
  EXPECT_EQ(w.tk.borderWidth, 1);
  console::ApplyConfigurationText(w.tk, "QM_BORDER=-3");
  EXPECT_EQ(w.tk.borderWidth, 1);
}

TEST(Configuration, MessageLines) {
  TestWorld w;
  console::SetConfigurationDefaults(w.tk);
  console::ApplyConfigurationText(w.tk,
                                  "MSG1=  CQ TEST  \r\n"
                                  "MSG 2=two\r\n"
                                  "MSG3 =three\r\n"
                                  "MSG 4 =ignored, = too far right\r\n"
                                  "MSG5=\r\n"
                                  "MSG9=nine\r\n"
                                  "MSG10=ten\r\n"
                                  "MSG0=zero\r\n"
                                  "MSG=none\r\n"
                                  "MSG8=a=b\r\n");
  const auto& m = w.tk.settings.fkeyMessages;
  EXPECT_EQ(m[0], "  CQ TEST  ");
  EXPECT_EQ(m[1], "two");
  EXPECT_EQ(m[2], "three");
  EXPECT_EQ(m[3], "#C #T #S#E");
  EXPECT_EQ(m[4], "#R");
  EXPECT_EQ(m[5], "#T #S#E");
  EXPECT_EQ(m[6], "?");
  EXPECT_EQ(m[7], "a=b");
}

TEST(Configuration, WithoutAnyFileTheDefaultsStandAndSaveAsTheFixture) {
  TempDir dir;
  TestWorld w;
  w.tk.settings.refreshCountdownStart = 99;
  console::LoadConfiguration(w.tk, dir.path());
  const auto& s = w.tk.settings;
  EXPECT_EQ(s.wpm, 28);
  EXPECT_EQ(s.keyerCalibration, 2345);
  EXPECT_EQ(s.pollTimeMs, 1000);
  EXPECT_EQ(s.rigLinkMs, 500);
  EXPECT_EQ(s.refreshCountdownStart, 99);
  EXPECT_EQ(s.bandText, "80");
  EXPECT_EQ(s.cwNumber.paddingFactor, "0");
  EXPECT_EQ(s.codePage, 0);
  EXPECT_EQ(w.tk.deskColour, 3);
  EXPECT_EQ(w.tk.logColour, 14);
  EXPECT_EQ(w.tk.qsoEntryColour, 15);
  EXPECT_EQ(w.tk.window.windowColour, 1);
  EXPECT_EQ(w.tk.window.titleColour, 0);
  EXPECT_EQ(w.tk.window.boxTitleBackColour, 7);
  EXPECT_EQ(w.tk.inputBackColour, 1);
  EXPECT_EQ(w.tk.borderWidth, 1);
  EXPECT_EQ(w.clock.totalSleptMs(), 0);

  EXPECT_EQ(console::FormatConfiguration(w.tk), DefaultsFixture());
  ASSERT_TRUE(console::SaveConfiguration(w.tk, dir.path()));
  EXPECT_EQ(dir.read("QM.INI"), DefaultsFixture());
}

TEST(Configuration, AnEmptyFileGivesTheDefaultsWithoutDerivingTimes) {
  TempDir dir;
  dir.write("QM.INI", "");
  TestWorld w;
  w.tk.settings.wpm = 50;
  w.tk.settings.refreshCountdownStart = 99;
  console::LoadConfiguration(w.tk, dir.path());
  EXPECT_EQ(w.tk.settings.wpm, 28);
  EXPECT_EQ(w.tk.settings.pollTimeMs, 1000);
  EXPECT_EQ(w.tk.settings.refreshCountdownStart, 99);
  EXPECT_EQ(w.clock.totalSleptMs(), 5);
}

TEST(Configuration, FallsBackToQmconfigTxtOnlyWhenQmIniIsMissing) {
  TempDir dir;
  dir.write("QMCONFIG.TXT", "QM_WPM=31\r\n");
  TestWorld w;
  console::LoadConfiguration(w.tk, dir.path());
  EXPECT_EQ(w.tk.settings.wpm, 31);
  EXPECT_EQ(w.clock.totalSleptMs(), 5);

  dir.write("qm.ini", "QM_WPM=32\r\n");
  console::LoadConfiguration(w.tk, dir.path());
  EXPECT_EQ(w.tk.settings.wpm, 32);

  // The fallback is never written: the save goes to the QM.INI there is.
  ASSERT_TRUE(console::SaveConfiguration(w.tk, dir.path()));
  EXPECT_EQ(dir.read("QMCONFIG.TXT"), "QM_WPM=31\r\n");
  EXPECT_NE(dir.read("qm.ini").find("QM_WPM      =32\r\n"), std::string::npos);
  EXPECT_FALSE(platform::FileExists(dir.file("QM.INI")));
}

TEST(Configuration, ReloadKeepsStationDataAndResetsTheRest) {
  TempDir dir;
  dir.write("QM.INI",
            "MSG1=CQ ZQA\r\nQM_CALL=ZQ1AA\r\nQM_NAME=Ann\r\nQM_ADD5=Town\r\nQM_CLUB=Club\r\nQM_LCTR=KP20\r\n"
            "QM_EMAIL=a@b\r\nQM_WPM=35\r\nQM_CODEPAGE=437\r\nQM_RIGPORT1=3\r\nQM_RIGPORT2=4\r\nQM_KEYPORT1=5\r\n");
  TestWorld w;
  console::LoadConfiguration(w.tk, dir.path());
  const auto& s = w.tk.settings;
  EXPECT_EQ(s.twoRadios, 1);
  EXPECT_EQ(s.keyerUsable, 1);
  EXPECT_EQ(w.con.codePage(), 437);

  w.tk.settings.onlineMode = 0;
  dir.write("QM.INI", "QM_RIGPORT1=3\r\n");
  console::LoadConfiguration(w.tk, dir.path());
  EXPECT_EQ(s.configCall, "ZQ1AA");
  EXPECT_EQ(s.operatorName, "Ann");
  EXPECT_EQ(s.addressLine[4], "Town");
  EXPECT_EQ(s.club, "Club");
  EXPECT_EQ(s.ownLocator, "KP20");
  EXPECT_EQ(s.codePage, 437);
  EXPECT_EQ(s.emailAddress, "");
  EXPECT_EQ(s.wpm, 28);
  EXPECT_EQ(s.fkeyMessages[0], "TEST #R #R TEST");
  EXPECT_EQ(s.onlineMode, 1);
  EXPECT_EQ(s.twoRadios, 0);
  EXPECT_EQ(s.keyerUsable, 0);
}

TEST(Configuration, CodePageLineIsAppliedAtOnce) {
  TestWorld w;
  console::SetConfigurationDefaults(w.tk);
  console::ApplyConfigurationText(w.tk, "QM_CODEPAGE=0");
  EXPECT_EQ(w.tk.settings.codePage, 850);
  EXPECT_EQ(w.con.codePage(), 850);
  // The console refuses a page it has no table for; the setting keeps it and
  // the start-up compares it with what the console reports.
  console::ApplyConfigurationText(w.tk, "QM_CODEPAGE=1252");
  EXPECT_EQ(w.tk.settings.codePage, 1252);
  EXPECT_EQ(w.con.codePage(), 850);
  console::ApplyConfigurationText(w.tk, "QM_CODEPAGE=99999");
  EXPECT_EQ(w.tk.settings.codePage, 1252);
}

TEST(Configuration, PollAndLinkTimesAreDerivedFromTheBitRates) {
  struct Case {
    std::string lines;
    int pollMs, linkMs;
  };
  const Case cases[] = {
      {"QM_RIGPORT1=1\r\nQM_BPS1=38400", 200, 140},
      {"QM_RIGPORT1=1\r\nQM_BPS1=9600", 300, 240},
      {"QM_RIGPORT1=1\r\nQM_BPS1=4800", 400, 300},
      {"QM_RIGPORT1=1\r\nQM_BPS1=4000", 1000, 500},
      {"QM_RIGPORT1=1\r\nQM_RIGPORT2=2\r\nQM_BPS1=38400\r\nQM_BPS2=9600", 300, 240},
      {"QM_RIGPORT1=1\r\nQM_BPS1=38400\r\nQM_BPS2=1200", 200, 140},
      {"QM_RIGPORT2=2\r\nQM_BPS2=38400", 1000, 500},
      {"QM_POLLTIME=100\r\nQM_LINKTIME=50", 1000, 500},
  };
  for (const auto& c : cases) {
    TestWorld w;
    console::SetConfigurationDefaults(w.tk);
    console::ApplyConfigurationText(w.tk, c.lines);
    EXPECT_EQ(w.tk.settings.pollTimeMs, c.pollMs) << c.lines;
    EXPECT_EQ(w.tk.settings.rigLinkMs, c.linkMs) << c.lines;
    EXPECT_EQ(w.tk.settings.refreshCountdownStart, 15000 / c.pollMs) << c.lines;
  }
}

TEST(Configuration, WinKeySwitchesPortSharingOffAfterTheLastLine) {
  TestWorld w;
  console::SetConfigurationDefaults(w.tk);
  console::ApplyConfigurationText(w.tk, "QM_SHARECOM=y");
  EXPECT_EQ(w.tk.settings.portSharing, 1);
  EXPECT_EQ(w.tk.settings.rig1Channel, 16);
  console::SetConfigurationDefaults(w.tk);
  console::ApplyConfigurationText(w.tk, "QM_SHARECOM=y\r\nQM_WINKEY=1");
  EXPECT_EQ(w.tk.settings.portSharing, 0);
  EXPECT_EQ(w.tk.settings.rig1Channel, 17);
}

TEST(Configuration, ContinentAddressLineFiveAndCwNumberOptions) {
  TestWorld w;
  console::SetConfigurationDefaults(w.tk);
  w.tk.settings.ownContinent = "EU";
  console::ApplyConfigurationText(w.tk, "QM_CONT=XX");
  EXPECT_EQ(w.tk.settings.continent, "EU");
  console::SetConfigurationDefaults(w.tk);
  console::ApplyConfigurationText(w.tk, "QM_CONT=OC");
  EXPECT_EQ(w.tk.settings.continent, "OC");

  console::ApplyConfigurationText(w.tk, "QM_ADD5=Town", 19);
  EXPECT_EQ(w.tk.settings.addressLine[4], "Town");
  console::ApplyConfigurationText(w.tk, "QM_ADD5=   ", 5);
  EXPECT_EQ(w.tk.settings.addressLine[4], "");

  console::ApplyConfigurationText(w.tk, "QM_CWZERO=TA9Y3");
  EXPECT_EQ(w.tk.settings.cwNumber, (console::CwNumberOptions{"T", "A", "9", "Y", "3"}));
  console::ApplyConfigurationText(w.tk, "QM_CWZERO=O1N");
  EXPECT_EQ(w.tk.settings.cwNumber, (console::CwNumberOptions{"O", "1", "N", "", ""}));
}

// A file that sets every key away from its default.
constexpr const char* kEveryKeyChanged =
    "MSG1=CQ  \r\nMSG2=2\r\nMSG3=3\r\nMSG4=4\r\nMSG5=5\r\nMSG6=6\r\nMSG7=7\r\nMSG8=8\r\n"
    "QM_CONTEST=ZQA24\r\nQMK_CONTEST=K\r\nQMR_CONTEST=R\r\nQMT_CONTEST=ZQA\r\nQMW_CONTEST=W\r\nQMZ_CONTEST=Z\r\n"
    "QM_CALL=ZQ1AA\r\nQM_NAME=Ann Op\r\nQM_ADD1=1\r\nQM_ADD2=2\r\nQM_ADD3=3\r\nQM_ADD4=4\r\nQM_ADD5=5\r\n"
    "QM_EMAIL=a@b.c\r\nQM_CLUB=Club\r\nQM_LCTR=KP20LE\r\nQM_CODEPAGE=437\r\nQM_WPM=33\r\nQM_WEIGHT=55\r\n"
    "QM_CALWIN=4321\r\nQM_KEYPORT1=51\r\nQM_KEYPORT2=2\r\nQM_WINKEY=1\r\nQM_WKBIT7=1\r\nQM_WKBIT6=1\r\n"
    "QM_WKBIT5=1\r\nQM_WKBIT4=1\r\nQM_WKBIT3=1\r\nQM_WKBIT2=1\r\nQM_WKBIT1=1\r\nQM_WKBIT0=1\r\nQM_WKCOMP=10\r\n"
    "QM_WKEXTN=20\r\nQM_WKRATIO=45\r\nQM_WKSWITCH=50\r\nQM_WKFARNS=20\r\nQM_MINWPM=10\r\nQM_WPMRANGE=40\r\n"
    "QM_POTRANGE=255\r\nQM_WKSPEED=K\r\nQM_PTTON=0\r\nQM_PTTLEAD=30\r\nQM_PTTTAIL=40\r\nQM_CQTIMER=5\r\n"
    "QM_RIGPORT1=3\r\nQM_RIGPORT2=4\r\nQM_RADIO1=TS850\r\nQM_RADIO2=FT1000\r\nQM_AUTOFILL=0\r\nQM_POLLTIME=300\r\n"
    "QM_LINKTIME=100\r\nQM_STEPFREQ=2\r\nQM_DATABITS=7\r\nQM_STOPBIT1=1\r\nQM_STOPBIT2=1\r\nQM_PARITY=E\r\n"
    "QM_SHARECOM=N\r\nQM_TIMER=10\r\nQM_TIMERTYP=BM\r\nQM_SAMERST=1\r\nQM_FORCENUM=1\r\nQM_FORCEHQ=0\r\n"
    "QM_PRIORITY=1\r\nQM_BPS1=9600\r\nQM_BPS2=38400\r\nQM_SCP=1\r\nQM_MODE=1\r\nQM_AUTOINS=1\r\nQM_LOGENTER=Y\r\n"
    "QM_RSTS=N\r\nQM_VRSTS=Y\r\nQM_QTCCHAR=TAB\r\nQM_BEEP=1\r\nQM_AUDIT=1\r\nQM_SIDETONE=1\r\nQM_CWSTART=4\r\n"
    "QM_RUNRANGE=7\r\nQM_CWZERO=TA9Y3\r\nQM_BORDER=2\r\nQM_DISTUNIT=M\r\nQM_CONT=EU\r\nQM_LOAD=RDA\r\n"
    "QM_BAND=2\r\nQM_WINCLR=4\r\nQM_DESKCLR=0\r\nQM_LOGCLR=11\r\nQM_QSOCLR=10\r\nQM_TTLCLR=12\r\n";

struct Snapshot {
  console::Settings settings;
  int desk, log, qso, window, title, border;
  bool operator==(const Snapshot&) const = default;
};
Snapshot Take(const Toolkit& tk) {
  return {tk.settings, tk.deskColour, tk.logColour, tk.qsoEntryColour, tk.window.windowColour, tk.window.titleColour,
          tk.borderWidth};
}

TEST(Configuration, SaveAndLoadAgainGivesTheSameSettingsAndTheSameBytes) {
  TempDir dir;
  dir.write("QM.INI", kEveryKeyChanged);
  TestWorld w;
  console::LoadConfiguration(w.tk, dir.path());
  Snapshot first = Take(w.tk);
  // Spot checks that the file really reached every corner.
  EXPECT_EQ(first.settings.winkeyModeBits, (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(first.settings.fkeyMessages[0], "CQ  ");
  EXPECT_EQ(first.title, 12);
  EXPECT_EQ(first.border, 2);

  ASSERT_TRUE(console::SaveConfiguration(w.tk, dir.path()));
  std::string saved = dir.read("QM.INI");
  EXPECT_NE(saved.find("QM_WPM      =33\r\n"), std::string::npos);
  EXPECT_NE(saved.find("QM_VRSTS    =N\r\n"), std::string::npos);
  EXPECT_NE(saved.find("QM_SHARECOM =N\r\n"), std::string::npos);

  TestWorld again;
  console::LoadConfiguration(again.tk, dir.path());
  EXPECT_TRUE(Take(again.tk) == first);
  ASSERT_TRUE(console::SaveConfiguration(again.tk, dir.path()));
  EXPECT_EQ(dir.read("QM.INI"), saved);
}

TEST(Configuration, WrittenFormsOfSpeedCalibrationAndUpperCaseKeys) {
  TestWorld w;
  console::SetConfigurationDefaults(w.tk);
  w.tk.settings.wpm = 20;
  w.tk.settings.wpmSaved = 30;
  w.tk.settings.keyerCalibration = 2345.9;
  w.tk.settings.cwZeroOptions = "o1n";
  w.tk.settings.portSharing = 1;
  std::string text = console::FormatConfiguration(w.tk);
  EXPECT_NE(text.find("\r\nQM_WPM      =30\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nQM_CALWIN   =2345\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nQM_CWZERO   =O1N\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nQM_SHARECOM =Y\r\n"), std::string::npos);
  EXPECT_EQ(text.find("QM_STOPBITS"), std::string::npos);
  EXPECT_EQ(text.find("QM_BPS "), std::string::npos);
}

int FailingRename(const char*, const char*) {
  errno = EIO;
  return -1;
}

TEST(Configuration, AnInterruptedSaveKeepsTheOldFileAndSaysSo) {
  TempDir dir;
  dir.write("QM.INI", "QM_WPM=33\r\n");
  TestWorld w;
  console::LoadConfiguration(w.tk, dir.path());
  w.tk.settings.wpm = 40;
  w.tk.enteredCall = w.tk.prevCallText = w.tk.lastCall = "ZQ9ZZ";

  EXPECT_FALSE(console::SaveConfiguration(w.tk, dir.path(), FailingRename));
  EXPECT_EQ(dir.read("QM.INI"), "QM_WPM=33\r\n");
  EXPECT_FALSE(platform::FileExists(dir.file("QM.INI.tmp~")));
  const std::string message = console::kConfigSaveFailedText;
  EXPECT_EQ(w.text(25, 1, static_cast<int>(message.size())), message);
  EXPECT_EQ(w.tk.settings.wpm, 40);
  EXPECT_EQ(w.tk.enteredCall, "");
  EXPECT_EQ(w.tk.lastCall, "");
}

TEST(Configuration, SaveIntoAMissingDirectoryIsReported) {
  TestWorld w;
  console::SetConfigurationDefaults(w.tk);
  EXPECT_FALSE(console::SaveConfiguration(w.tk, "/nonexistent/qmt-dir"));
  EXPECT_EQ(w.text(25, 1, 20), std::string(console::kConfigSaveFailedText).substr(0, 20));
}

TEST(Configuration, TheCheckerReadsButNeverWrites) {
  TempDir dir;
  dir.write("QM.INI", "QM_CONTEST=ZQA24\r\n");
  TestWorld w;
  checker::CheckerState st(w.con, w.clock, w.tones);
  console::LoadConfiguration(st.tk, dir.path());
  EXPECT_EQ(st.tk.settings.qmContest, "ZQA24");
  st.tk.settings.qmContest = "OTHER";
  ASSERT_TRUE(console::SaveConfiguration(st.tk, dir.path()));
  EXPECT_EQ(dir.read("QM.INI"), "QM_CONTEST=ZQA24\r\n");
}

}  // namespace
