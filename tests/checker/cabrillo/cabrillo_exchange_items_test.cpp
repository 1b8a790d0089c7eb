#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "checker/cabrillo/cabrillo_dialogue.h"
#include "checker/cabrillo/cabrillo_items.h"
#include "checker/checker_files.h"
#include "checker/loader/contest_loader.h"
#include "console/program_end.h"
#include "platform/terminal/test_console.h"
#include "tests/checker/checker_world.h"
#include "tests/console/field/field_keys.h"

namespace checker {
namespace {

using platform::KeyEvent;
using testing_support::CheckerWorld;
namespace keys = testing_support::keys;

TEST(CabrilloExchangeLayout, FromWhatIsSentAndReceived) {
  struct Case {
    bool received, sent, exchange;
    int layout;
  };
  for (const Case& c : {Case{true, true, true, 4}, Case{true, false, true, 2}, Case{true, true, false, 2},
                        Case{false, true, true, 3}, Case{false, true, false, 1}, Case{false, false, true, 1},
                        Case{true, false, false, 7}, Case{false, false, false, 7}}) {
    EXPECT_EQ(DeriveExchangeLayout(c.received, c.sent, c.exchange, 7), c.layout)
        << c.received << c.sent << c.exchange;
  }
}

// A contest file of another edition: 64-character records, the header
// records given by number and column, one QSO.
std::string OtherEditionFile(int type, const std::map<int, std::vector<std::pair<int, std::string>>>& fields) {
  std::vector<std::string> lines(13, std::string(64, ' '));
  std::string t = std::to_string(type);
  lines[0].replace(0, t.size(), t);
  for (const auto& [record, puts] : fields) {
    for (const auto& [col, text] : puts) lines[static_cast<size_t>(record - 1)].replace(static_cast<size_t>(col - 1), text.size(), text);
  }
  RecordLayout layout = LayoutForFirstLine(lines[0]);
  std::string& q = lines[12];
  PutField(layout, q, QsoField::ModeDigit, "0");
  PutField(layout, q, QsoField::BandDigit, "3");
  PutField(layout, q, QsoField::Call, "QB2ABC");
  PutField(layout, q, QsoField::Date, "150324");
  PutField(layout, q, QsoField::Time, "120000");
  PutField(layout, q, QsoField::QsoNumber, "0001");
  PutField(layout, q, QsoField::Points, "01");
  return CheckerWorld::Lines(lines);
}

struct Answer {
  std::string label;
  std::vector<KeyEvent> keys;
};

Answer Keep(std::string label) { return {std::move(label), {keys::Enter()}}; }
Answer Type(std::string label, std::string_view text) {
  std::vector<KeyEvent> k = {keys::Esc()};
  for (char c : text) k.push_back(platform::CharKey(static_cast<uint8_t>(c)));
  k.push_back(keys::Enter());
  return {std::move(label), std::move(k)};
}
Answer Up(std::string label) { return {std::move(label), {keys::Up()}}; }
Answer Tab(std::string label) { return {std::move(label), {keys::Tab()}}; }

// Runs option 1, answering each item once its label stands on the item row.
void RunOption(CheckerWorld& w, const std::vector<Answer>& answers) {
  size_t next = 0;
  bool helpDone = w.state.cabrillo.helpShown;
  w.onPause = [&](int64_t) {
    platform::TestConsoleBackend& screen = w.world.screen;
    if (screen.pendingKeys() > 0) return;
    if (!helpDone && screen.text(14, 25, 26) == "Press any key to continue.") {
      screen.key(keys::Enter());
      helpDone = true;
      return;
    }
    if (next == answers.size()) return;
    const Answer& a = answers[next];
    if (screen.text(22, 5, static_cast<int>(a.label.size())) != a.label) return;
    for (const KeyEvent& e : a.keys) screen.key(e);
    ++next;
  };
  try {
    MakeCabrilloLog(w.state);
  } catch (const platform::ScriptExhausted&) {
    ADD_FAILURE() << "waited at [" << w.world.screen.text(22, 1, 80) << "] for answer " << next;
  }
  w.onPause = nullptr;
  EXPECT_EQ(next, answers.size());
}

void Load(CheckerWorld& w, const std::string& bytes) {
  w.write("OTHER.ALL", bytes);
  w.state.files = BuildCheckerFileSet("OTHER");
  w.state.log.loaded = false;
  LoadContestFile(w.state);
}

// Back from the operator category to the contest name, where END leaves.
const std::vector<Answer> kLeave = {Up("Op Category     : "), Up("Callsign        : "), Type("Contest Name    : ", "END")};

std::vector<Answer> Then(std::vector<Answer> answers, const std::vector<Answer>& more = kLeave) {
  answers.insert(answers.end(), more.begin(), more.end());
  return answers;
}

TEST(CabrilloExchangeItems, SomethingMustBeSentAndTheReceivedSerialFollowsTheLastAnswer) {
  CheckerWorld w;
  Load(w, OtherEditionFile(4, {{2, {{1, "QA4XYZ"}}}, {9, {{1, "CW"}}}}));
  RunOption(w, Then({
                   Type("Contest Name    : ", "MY-CONTEST"),
                   Keep("Callsign        : "),
                   Type("Log Serial Sent?: ", "N"),
                   // No serial and no exchange: the exchange items start again.
                   Keep("Fixed Exchange  : "),
                   Type("Log Serial Sent?: ", "Y"),
                   Type("Fixed Exchange  : ", "AB"),
                   Type("Log Serial Rcvd?: ", "Y"),
               }));
  EXPECT_EQ(w.state.cabrillo.fixedExchangeSent, "AB");
  EXPECT_EQ(w.state.cabrillo.exchangeLayout, 4);

  // A second run answering "N": the lines must no longer expect a received
  // serial. The contest name of a type-4 log is proposed empty; Tab keeps it.
  RunOption(w, Then({
                   Tab("Contest Name    : "),
                   Keep("Callsign        : "),
                   Keep("Log Serial Sent?: "),
                   Type("Fixed Exchange  : ", "AB"),
                   Type("Log Serial Rcvd?: ", "N"),
               }));
  EXPECT_FALSE(w.state.cabrillo.serialReceivedFlag);
  EXPECT_EQ(w.state.cabrillo.exchangeLayout, 3);
}

TEST(CabrilloExchangeItems, NaqpNameAndState) {
  CheckerWorld w;
  Load(w, OtherEditionFile(10, {{2, {{1, "QA4XYZ"}}}, {7, {{1, "NAQP"}}}, {9, {{1, "CW"}}}}));
  RunOption(w, Then({
                   Keep("Contest Name    : "),
                   Keep("Callsign        : "),
                   Keep("Log Serial Sent?: "),
                   Type("Your Name:        ", "Hugo NJ"),
               }));
  EXPECT_EQ(w.state.cabrillo.cabrilloContestName, "NAQP-CW");
  EXPECT_EQ(w.state.cabrillo.logSerialSent, "N");
  EXPECT_EQ(w.state.cabrillo.fixedExchangeSent, "HUGO");
  EXPECT_EQ(w.state.cabrillo.naqpState, "NJ");
  EXPECT_EQ(w.state.cabrillo.logSerialReceived, "N");

  RunOption(w, Then({
                   Keep("Contest Name    : "),
                   Keep("Callsign        : "),
                   Keep("Log Serial Sent?: "),
                   Type("Your Name:        ", "Hugo"),
               }));
  EXPECT_EQ(w.state.cabrillo.naqpState, "DX");
}

TEST(CabrilloExchangeItems, CqOneSixtyZoneGetsItsLeadingZero) {
  CheckerWorld w;
  Load(w, OtherEditionFile(10, {{2, {{1, "QA4XYZ"}, {47, "QCQ160"}}}, {9, {{1, "CW"}}}}));
  RunOption(w, Then({
                   Keep("Contest Name    : "),
                   Type("State or Zone   : ", "5"),
               }));
  EXPECT_EQ(w.state.cabrillo.cabrilloContestName, "CQ-160-CW");
  EXPECT_TRUE(w.state.log.flags.has(ContestKind::CQ_160));
  EXPECT_EQ(w.state.cabrillo.fixedExchangeSent, "05");
  EXPECT_EQ(w.state.cabrillo.logSerialReceived, "N");
}

TEST(CabrilloExchangeItems, IrishCallMustGiveItsCounty) {
  CheckerWorld w;
  Load(w, OtherEditionFile(4, {{2, {{1, "EI5XYZ"}, {47, "QCQIR"}}}, {9, {{1, "SSB"}}}}));
  RunOption(w, Then({
                   Keep("Contest Name    : "),
                   Keep("Callsign        : "),
                   Tab("Irish County    : "),
                   Type("Irish County    : ", "DUB"),
               }));
  EXPECT_EQ(w.state.cabrillo.cabrilloContestName, "CQIR-IRELAND-CALLING");
  EXPECT_EQ(w.state.cabrillo.fixedExchangeSent, "DUB");
  EXPECT_EQ(w.state.cabrillo.logSerialReceived, "Y");
}

TEST(CabrilloExchangeItems, SweepstakesExchangeKeepsItsBlanks) {
  CheckerWorld w;
  Load(w, OtherEditionFile(4, {{2, {{1, "QA4XYZ"}, {47, "QARRLSS"}}}, {9, {{1, "CW"}}}}));
  RunOption(w, Then({
                   Keep("Contest Name    : "),
                   Type("Fixed Exchange  : ", "A 72 CT"),
               }));
  EXPECT_EQ(w.state.cabrillo.cabrilloContestName, "ARRL-SS-CW");
  EXPECT_EQ(w.state.cabrillo.fixedExchangeSent, "A 72 CT");
  EXPECT_EQ(w.state.cabrillo.logSerialReceived, "Y");
}

TEST(CabrilloDialogueItems, RefNameNeedsItsModeAndRookieCanBeTakenBack) {
  CheckerWorld w;
  Load(w, OtherEditionFile(10, {{2, {{1, "QA4XYZ"}}}, {8, {{1, "REF"}}}, {9, {{1, "CW"}}}}));
  RunOption(w, {
                   Type("Contest Name    : ", "REF"),
                   Type("Contest Name    : ", "REF-CW"),
                   Type("Your REF Section: ", "75"),
                   // Something must be sent.
                   Keep("Fixed Exchange  : "),
                   Type("Fixed Exchange  : ", "75"),
                   Up("Op Category     : "),
                   Up("Callsign        : "),
                   Type("Contest Name    : ", "END"),
               });
  EXPECT_EQ(w.state.cabrillo.cabrilloContestName, "REF-CW");
  EXPECT_EQ(w.state.cabrillo.ownSection, "75");
  EXPECT_EQ(w.state.cabrillo.logSerialSent, "N");
  EXPECT_EQ(w.state.cabrillo.logSerialReceived, "Y");

  CheckerWorld wpx;
  Load(wpx, OtherEditionFile(6, {{2, {{1, "QA4XYZ"}}}, {9, {{1, "CW"}}}, {10, {{1, "W"}}}}));
  RunOption(wpx, Then({
                     Type("ARRL Sect. or DX: ", "DX"),
                     Keep("Contest Name    : "),
                     Keep("Callsign        : "),
                     Type("Op Category     : ", "single-op"),
                     Keep("Band Category   : "),
                     // CHECKLOG is not one of the three power categories shown.
                     Type("Power Category  : ", "CHECKLOG"),
                     Keep("Power Category  : "),
                     Type("Rookie Y/N      : ", "Y"),
                     // Back from an overlay goes to the callsign.
                     Up("Band Limited Y/N: "),
                     Keep("Callsign        : "),
                     Keep("Op Category     : "),
                     Keep("Band Category   : "),
                     Keep("Power Category  : "),
                     Type("Rookie Y/N      : ", "N"),
                     Type("Band Limited Y/N: ", "N"),
                     Up("Triband/Wire Y/N: "),
                 },
                 {Up("Callsign        : "), Type("Contest Name    : ", "END")}));
  EXPECT_EQ(wpx.state.cabrillo.rookie, "N");
  EXPECT_EQ(wpx.state.cabrillo.operatorCategory, "SINGLE-OP");
  EXPECT_EQ(wpx.state.cabrillo.powerCategory, "HIGH");
}

TEST(CabrilloDialogueItems, SectionListDTakesItsEntriesAsTyped) {
  CheckerWorld w;
  Load(w, OtherEditionFile(9, {{2, {{1, "QA4XYZ"}}}, {9, {{1, "CW"}}}}));
  RunOption(w, Then(
                   {
                       Type("Contest Name    : ", "ZQKN-LOW-POWER"),
                       Keep("Callsign        : "),
                       Keep("Log Serial Sent?: "),
                       Type("District Code   : ", "AB"),
                       Keep("Op Category     : "),
                       Keep("Band Category   : "),
                       Type("Section         : ", "10w fixed"),
                       Up("Operators       : "),
                   },
                   {Up("Op Category     : "), Up("Callsign        : "), Type("Contest Name    : ", "END")}));
  EXPECT_TRUE(w.state.log.flags.has(ContestKind::ZQKN_CONTEST));
  EXPECT_EQ(w.state.cabrillo.powerCategory, "10W FIXED");
}

}  // namespace
}  // namespace checker
