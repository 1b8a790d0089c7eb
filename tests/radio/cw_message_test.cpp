#include "radio/cw_message.h"

#include <gtest/gtest.h>

namespace {

using radio::CwToken;
using K = CwToken::Kind;

// A readable form of a token list: characters as they are, speed changes as
// "@d" / "!d" / "@0", the ends as "<E>" and "<B>".
std::string Show(const radio::CwMessage& m) {
  std::string out;
  for (const CwToken& t : m) {
    switch (t.kind) {
      case K::kChar: out += static_cast<char>(t.ch); break;
      case K::kSpeedUp: out += "@" + std::to_string(t.digit); break;
      case K::kSpeedDown: out += "!" + std::to_string(t.digit); break;
      case K::kSpeedReset: out += "@0"; break;
      case K::kEndLog: out += "<E>"; break;
      case K::kEndBoth: out += "<B>"; break;
    }
  }
  return out;
}

TEST(MacroExpansion, EachMacroAsATable) {
  radio::MacroValues v;
  v.call = "k1ab";
  v.ownCall = "ZQ1AA";
  v.report = "5NN";
  v.serial = "TT7";
  v.previousSerial = "TT6";
  v.loggedCall = "DL1XX";
  v.listWord = " IVAN";
  struct Case {
    const char* text;
    const char* sent;
  };
  const Case cases[] = {
      {"#C #T #S#E", "K1AB 5NN TT7<E>"},
      {"#c tu", "K1AB TU"},
      {"#R", "ZQ1AA"},
      {"#P #X", "TT6 DL1XX"},
      {"#N", " IVAN"},
      {"CQ #L TEST", "CQ  TEST"},
      {"TU #E QRZ", "TU <E>"},
      {"TU #B QRZ", "TU <B>"},
      {"TEST #1 #C #-1 TU", "TEST @1 K1AB !1 TU"},
      {"#3X#0Y#-0Z", "@3X@0Y@0Z"},
      {"#Q", "Q"},
      {"A#-XB", "AB"},
      {"A#-", "A"},
      {"A#", "A"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(radio::ExpandMessage(c.text, v).tokens), c.sent) << c.text;
}

TEST(MacroExpansion, InsertedTextIsNeverScannedAgain) {
  radio::MacroValues v;
  // In this order: the other way round GCC 12 at -O3 warns, falsely, that
  // the call may be used uninitialized inside std::string.
  v.call = "#C";
  v.listWord = " #N#E@5";  // a list entry that would loop, end the message and change the speed
  const radio::ExpandedMessage m = radio::ExpandMessage("#N #C", v);
  EXPECT_EQ(Show(m.tokens), " #N#E@5 #C");
  EXPECT_FALSE(m.hasSpeedChanges);
  for (const CwToken& t : m.tokens) EXPECT_EQ(t.kind, K::kChar);
}

TEST(MacroExpansion, TheCallOpensTypeAheadOnlyInTheCallsignField) {
  radio::MacroValues v;
  v.call = "K1AB";
  v.typeAheadWanted = true;
  EXPECT_EQ(radio::ExpandMessage("TU #C 5NN", v).callEndPos, 7);
  v.typeAheadWanted = false;
  EXPECT_EQ(radio::ExpandMessage("TU #C 5NN", v).callEndPos, 0);
  v.typeAheadWanted = true;
  v.call.clear();
  EXPECT_EQ(radio::ExpandMessage("TU #C 5NN", v).callEndPos, 0);
}

TEST(MacroExpansion, StoredMessagesLoseTrailingMinusThenHash) {
  EXPECT_EQ(radio::TrimStoredMessage("CQ TEST-##"), "CQ TEST-");
  EXPECT_EQ(radio::TrimStoredMessage("CQ TEST##--"), "CQ TEST");
  EXPECT_EQ(radio::TrimStoredMessage("#-#"), "#-");
}

TEST(SentReport, NinesBecomeN) {
  EXPECT_EQ(radio::SentReportForCw("599", false), "5NN");
  EXPECT_EQ(radio::SentReportForCw("579", false), "57N");
  EXPECT_EQ(radio::SentReportForCw("57", false), "57");
  EXPECT_EQ(radio::SentReportForCw("", true), "5NN");
}

TEST(SerialForCw, TheCwZeroFormsAsATable) {
  struct Case {
    int serial;
    const char* options;
    bool home;
    const char* sent;
  };
  const Case cases[] = {
      {7, "019N0", false, "TT7"},
      {42, "019N0", false, "T42"},
      {10, "T1NN0", false, "T1T"},
      {109, "OANN0", false, "AON"},
      {19, "0A9N0", false, "TA9"},
      {7, "019Y0", false, "7"},
      {123, "019N2", false, "1^^2^^3"},
      {42, "019N1", false, "T^4^2"},
      {7, "019N0", true, "TT7 AB"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(radio::FormatSerialForCw(c.serial, {c.options, c.home, "ab"}), c.sent) << c.serial << " " << c.options;
}

}  // namespace
