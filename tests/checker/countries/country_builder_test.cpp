// The country-file builder on small CTY.DAT texts: the published header
// layout, the alias lines, the overrides stripped, the "*" entries, the
// prefixes a shorter one covers, the whole calls kept as whole calls; and
// option 99 from the warning screen to the files and their backups.
#include "checker/countries/country_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "checker/countries/make_country_files.h"
#include "console/program_end.h"
#include "platform/files.h"
#include "refdata/country_file.h"
#include "refdata/country_lookup.h"
#include "tests/checker/checker_world.h"

namespace checker {
namespace {

using testing_support::CheckerWorld;

constexpr std::string_view kCty =
    "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
    "    AA,AB,K,KC4,KC4AAA,N,W,=KL7A,=W1AW;\n"
    "Alaska:                   01:  01:  NA:   61.40:   148.87:     8.0:  KL:\n"
    "    AL,KL,KL7,KL7AA(3)[4],NL,WL,=K1XYZ;\n"
    "Antarctica:               13:  74:  SA:  -90.00:     0.00:     0.0:  CE9:\n"
    "    KC4AAA;\n"
    "Sov Mil Order of Malta:   15:  28:  EU:   41.90:   -12.43:    -1.0:  *1A0:\n"
    "    1A<41.9/-12.4>{EU}~-1.0~;\n";

TEST(CountryBuilder, ParsesEntriesWithoutTheirOverrides) {
  CtyParse p = ParseCtyDat(kCty);
  ASSERT_TRUE(p.ok);
  ASSERT_EQ(p.entries.size(), 4u);
  EXPECT_EQ(p.entries[1].prefixes, (std::vector<std::string>{"AL", "KL", "KL7", "KL7AA", "NL", "WL"}));
  EXPECT_EQ(p.entries[0].wholeCalls, (std::vector<std::string>{"KL7A", "W1AW"}));
  EXPECT_TRUE(p.entries[3].cqwwOnly);
  EXPECT_EQ(p.entries[3].primaryPrefix, "1A0");
  EXPECT_EQ(p.entries[3].prefixes, std::vector<std::string>{"1A"});
  EXPECT_EQ(WithoutOverrides("=VE2ABC(2)[4]<45.5/73.6>{NA}~5.0~"), "=VE2ABC");
  CtyParse broken = ParseCtyDat("Nowhere: 1: 2: EU:\n    XX;\n");
  EXPECT_FALSE(broken.ok);
}

TEST(CountryBuilder, HeaderLineAndAliasLines) {
  CtyEntry e;
  e.name = "Sov Mil Order of Malta";
  e.cqZone = "15";
  e.ituZone = "28";
  e.continent = "EU";
  e.latitude = "41.90";
  e.longitude = "-12.43";
  e.utcOffset = "-1.0";
  e.primaryPrefix = "1A";
  EXPECT_EQ(CountryHeaderLine(e), "Sov Mil Order of Malta:   15:  28:  EU:   41.90:   -12.43:    -1.0:  1A:");
  e.name = std::string(30, 'N');
  EXPECT_EQ(CountryHeaderLine(e).substr(0, 32), std::string(30, 'N') + ": ");
  std::string list;
  for (int i = 0; i < 30; ++i) list += "P" + std::to_string(10 + i) + "=";
  list += "END;";
  std::vector<std::string> lines = AliasLines(list);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "    " + list.substr(0, 68));  // up to the first "=" at position 66 or later
  EXPECT_EQ(lines[1], "    " + list.substr(68));
}

TEST(CountryBuilder, CoveredPrefixesGoAndWholeCallsStayWhole) {
  CtyParse p = ParseCtyDat(kCty);
  BuiltCountryFile dxcc = BuildCountryFile(p.entries, false, {}, kLoggerCountryLimits);
  EXPECT_EQ(dxcc.countries, 3);
  // KC4 is covered by K and KL7 by KL of the same country; KC4AAA and KL7AA
  // under them; the second listing of KC4AAA finds the first country's.
  EXPECT_EQ(dxcc.prefixesDropped, 5);
  // W1AW is a USA call by prefix anyway; KL7A (USA) and K1XYZ (Alaska) are not.
  EXPECT_EQ(dxcc.wholeCallsNeeded, 2);
  EXPECT_EQ(dxcc.wholeCalls, 2);
  EXPECT_NE(dxcc.text.find("    AA=AB=K=N=W==KL7A;\r\n"), std::string::npos) << dxcc.text;
  EXPECT_EQ(dxcc.text.find("Sov Mil"), std::string::npos);

  refdata::CountryFileContents c = refdata::ParseCountryFile(dxcc.text);
  auto country = [&](const std::string& call) { return refdata::LookupCallCountry(c.prefixes, call, 19).country; };
  EXPECT_EQ(country("KL7A"), 1);   // the whole call
  EXPECT_EQ(country("KL7AA"), 2);  // not under the whole call KL7A
  EXPECT_EQ(country("KL7ABC"), 2);
  EXPECT_EQ(country("K1XYZ"), 2);
  EXPECT_EQ(country("K1XYZA"), 1);
  EXPECT_EQ(country("KC4ABC"), 1);
  EXPECT_EQ(country("W1AW"), 1);

  BuiltCountryFile cqww = BuildCountryFile(p.entries, true, {}, kCheckerCountryLimits);
  EXPECT_EQ(cqww.countries, 4);
  EXPECT_NE(cqww.text.find("  1A0:\r\n    1A;\r\n"), std::string::npos) << cqww.text;
}

TEST(CountryBuilder, WholeCallsOfTheSuperCheckListFirstWhenRoomIsShort) {
  CtyParse p = ParseCtyDat(kCty);
  BuiltCountryFile built = BuildCountryFile(p.entries, false, SuperCheckCalls("# list\nK1XYZ\n"), {600, 13});
  EXPECT_EQ(built.wholeCalls, 1);
  EXPECT_EQ(built.wholeCallsLeftOut, 1);
  EXPECT_NE(built.text.find("==K1XYZ;"), std::string::npos);
  EXPECT_EQ(built.text.find("KL7A;"), std::string::npos);
}

TEST(WholeCallEntries, MatchTheirCallOnly) {
  refdata::CountryFileContents c =
      refdata::ParseCountryFile("A: 1: 1: EU: 0: 0: 0: K:\n    K==KL7A;\nB: 1: 1: NA: 0: 0: 0: KL:\n    KL;\n");
  ASSERT_EQ(c.prefixes.prefixCount(), 4);
  EXPECT_EQ(refdata::LookupCallCountry(c.prefixes, "KL7A", 19).country, 1);
  EXPECT_EQ(refdata::LookupCallCountry(c.prefixes, "KL7AB", 19).country, 2);
  EXPECT_EQ(refdata::LookupCallCountry(c.prefixes, "KL7A/P", 19).country, 1);
}

TEST(MakeCountryFilesOption, BuildsBothFilesAndKeepsThePreviousOnes) {
  CheckerWorld w;
  w.write("CTY.DAT", std::string(kCty));
  w.write("DXCC.CTY", "old dxcc\r\n");
  std::string done;
  w.onPause = [&](int64_t) {
    if (w.seenText(6, 31, 4) == "Done") done = "Done";
  };
  w.world.screen.type("X");  // neither Y nor N: the warning again
  w.world.screen.enter();
  w.world.screen.type("Y");
  w.world.screen.enter();
  MakeCountryFiles(w.state);
  EXPECT_EQ(w.dir.read("DXCC.BAK"), "old dxcc\r\n");
  EXPECT_FALSE(platform::FileExists(w.dir.file("CQWW.BAK")));
  EXPECT_EQ(w.dir.read("DXCC.CTY"), BuildCountryFile(ParseCtyDat(kCty).entries, false, {}, kLoggerCountryLimits).text);
  EXPECT_NE(w.dir.read("CQWW.CTY").find("1A0:"), std::string::npos);
  EXPECT_EQ(done, "Done");
  EXPECT_EQ(w.world.tones.messageBeeps.size(), 1u);
}

// The answer is read after the question, not inside the warning above it.
TEST(MakeCountryFilesOption, TheAnswerFieldFollowsTheQuestion) {
  CheckerWorld w;
  std::string warningRow, questionRow;
  platform::CursorState cursor;
  w.onPause = [&](int64_t) {
    if (!questionRow.empty() || w.world.screen.pendingKeys() > 0) return;
    warningRow = w.seenRow(10);
    questionRow = w.seenRow(14);
    cursor = w.world.screen.shownCursor();
    w.world.screen.type("N");
    w.world.screen.enter();
  };
  MakeCountryFiles(w.state);
  EXPECT_EQ(warningRow, "       CTY.DAT must already be in the current directory, and any");
  EXPECT_EQ(questionRow, "       OK to continue - (Y or N)  .");
  EXPECT_EQ(cursor.row + 1, 14);
  EXPECT_EQ(cursor.col + 1, 35);
  EXPECT_FALSE(platform::FileExists(w.dir.file("DXCC.CTY")));
}

TEST(MakeCountryFilesOption, WithoutCtyDatNothingIsTouched) {
  CheckerWorld w;
  w.write("DXCC.CTY", "old dxcc\r\n");
  std::string said;
  w.onPause = [&](int64_t) {
    std::string m = w.seenText(6, 31, 25);
    if (m == "Sorry, can't find CTY.DAT") said = m;
  };
  w.world.screen.type("Y");
  w.world.screen.enter();
  MakeCountryFiles(w.state);
  EXPECT_EQ(said, "Sorry, can't find CTY.DAT");
  EXPECT_EQ(w.dir.read("DXCC.CTY"), "old dxcc\r\n");
}

}  // namespace
}  // namespace checker
