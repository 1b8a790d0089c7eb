#include "checker/station_data.h"

#include <gtest/gtest.h>

#include "tests/checker/checker_world.h"

namespace checker {
namespace {

TEST(StationData, KeysOfQmIni) {
  StationData s;
  s.name = "Earlier Name";
  ApplyStationLines(
      "MSG1=TEST #R\r\nQM_NAME     =\r\nQM_NAME     =   \r\nQM_ADD1     =1 Long Road  \r\nQM_ADD5     =Zoneland\r\n"
      "QM_EMAIL    =op@example.org\r\nQM_CLUB     =Zone Club\r\n QM_ADD2    =indented\r\nQM_ADD3\r\n",
      19, s);
  EXPECT_EQ(s.name, "Earlier Name");  // an empty value clears nothing
  EXPECT_EQ(s.address[0], "1 Long Road");
  EXPECT_EQ(s.address[1], "");  // an indented key is not a key
  EXPECT_EQ(s.address[4], "Zoneland");
  EXPECT_EQ(s.email, "op@example.org");
  EXPECT_EQ(s.club, "Zone Club");
}

TEST(StationData, FifthAddressLineClearedForCqContests) {
  for (int type : {2, 5}) {
    StationData s;
    s.address[4] = "From the start-up load";
    ApplyStationLines("QM_ADD5     =Zoneland\r\n", type, s);
    EXPECT_EQ(s.address[4], "") << type;
  }
}

TEST(StationData, WithoutQmIniNothingChanges) {
  testing_support::CheckerWorld w;
  w.state.station.name = "Kept";
  ReadStationDetails(w.state);
  EXPECT_EQ(w.state.station.name, "Kept");
  w.write("QM.INI", "QM_NAME     =Read Again\r\n");
  ReadStationDetails(w.state);
  EXPECT_EQ(w.state.station.name, "Read Again");
}

TEST(CheckerTitle, FrameAndTexts) {
  testing_support::CheckerWorld w;
  DrawCheckerTitle(w.state);
  EXPECT_EQ(w.text(2, 22, 30), "   QMCHECK by QQ9QQ  V14.22   ");
  EXPECT_EQ(w.world.attr(2, 25), platform::MakeAttribute(0, 7));
  EXPECT_EQ(w.text(4, 19, 36), "Post-Contest Editor, Logs & Analysis");
  EXPECT_EQ(w.world.attr(4, 19), platform::MakeAttribute(14, w.state.tk.window.windowColour));
  EXPECT_EQ(w.state.tk.window.boxTop, 2);
}

}  // namespace
}  // namespace checker
