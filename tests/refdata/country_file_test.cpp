/*
 * Feeds small country files to the parser as text and compares the three results it returns: the
 * packed country entries, the sorted prefix table and the list of notices. Countries are numbered
 * from 1 in file order, and each prefix entry carries the number of its country, so the tests
 * check both tables against each other. Most inputs are built in place from a header line and a
 * prefix list. Several expected notices hold line numbers, so a line break added to an input
 * changes the expected values too.
 */
#include "refdata/country_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

using refdata::CountryFileNotice;
using refdata::CountryFileNoticeKind;
using refdata::ParseCountryFile;
using refdata::PrefixEntry;

// Only the name and the main prefix vary; the other six fields are fixed. The text ends in a line
// break, so a header counts as exactly one line when a test works out the line of a notice.
std::string Header(const std::string& name, const std::string& prefix) {
  return name + ":  14:  27:  EU:  50.70:  -4.50:  -1.0:  " + prefix + ":\n";
}

// Keeps the order of the table, so a comparison with this list checks the sorting as well as the
// texts.
std::vector<std::string> Texts(const refdata::PrefixTable& t) {
  std::vector<std::string> out;
  for (const PrefixEntry& e : t.entries) out.push_back(e.text);
  return out;
}

// The file gives zone 14 before 28, the packed entry 28 before 14, and the last number (-1.0) is
// left out. SplitCountryEntry must undo the packing and drop the padding blanks.
TEST(CountryFile, PacksEntryWithItuZoneBeforeCqZone) {
  auto c = ParseCountryFile("Fed. Rep. of Germany:     14:  28:  EU:    51.00:   -10.00:    -1.0:  DL:\n  DL;\n");
  ASSERT_EQ(c.countries.count, 1);
  const std::string& e = c.countries.entry(1);
  EXPECT_EQ(e, "Fed. Rep. of Germany     :EU:28:14:51.00 :-10.00 :DL   :");
  // The widths are 25 for the name, 2 each for continent and zones, 6 for latitude, 7 for
  // longitude and 5 for the prefix: 49 characters, and 7 colons make 56.
  EXPECT_EQ(e.size(), 56u);
  refdata::CountryEntryFields f = refdata::SplitCountryEntry(e);
  EXPECT_EQ(f.name, "Fed. Rep. of Germany");
  EXPECT_EQ(f.continent, "EU");
  EXPECT_EQ(f.ituZone, "28");
  EXPECT_EQ(f.cqZone, "14");
  EXPECT_EQ(f.latitude, "51.00");
  EXPECT_EQ(f.longitude, "-10.00");
  EXPECT_EQ(f.prefix, "DL");
}

// Zones of one digit are not padded in place. They leave the fields two characters short of 56,
// which is why two blanks follow the last colon. The name is cut after 25 characters, here just
// behind the blank that follows "Name".
TEST(CountryFile, LongFieldsAreCutToTheirWidths) {
  auto c = ParseCountryFile(
      "A Very Long Country Name Beyond Width:1:2:XX:-12.3456:-123.4567:0:ABCDEFG:\n  X;\n");
  EXPECT_EQ(c.countries.entry(1), "A Very Long Country Name :XX:2:1:-12.34:-123.45:ABCDE:  ");
}

TEST(CountryFile, EntryOverSeveralLinesSkipsCommentsBetween) {
  std::optional<std::string> text = platform::ReadWholeFile(std::string(QMT_TEST_DATA) + "/refdata/MULTILINE.CTY");
  ASSERT_TRUE(text.has_value());
  auto c = ParseCountryFile(*text);
  EXPECT_TRUE(c.notices.empty());
  ASSERT_EQ(c.countries.count, 2);
  EXPECT_EQ(c.countries.entry(2).substr(0, 7), "Belgium");
  EXPECT_EQ(Texts(c.prefixes), (std::vector<std::string>{"DA", "DB", "DC", "DD", "DF", "DG", "DL", "ON"}));
  // The country number must stay with its prefix through the sort: ON comes from the second entry,
  // all the others from the first.
  for (const PrefixEntry& e : c.prefixes.entries) EXPECT_EQ(e.country, e.text == "ON" ? 2 : 1) << e.text;
}

// An empty piece before or between separators is kept as an empty prefix and causes no notice. The
// separator is chosen anew for the rest of the list: in "AA=BB,CC" no "=" is left after AA, so the
// comma splits BB from CC.
TEST(CountryFile, PrefixListSplitting) {
  struct Case {
    std::string list;
    std::vector<std::string> prefixes;  // in file order (all of country 1)
  } cases[] = {
      {"AA=BB=CC;", {"AA", "BB", "CC"}},
      {"AA,BB;", {"AA", "BB"}},
      {"=AA=BB;", {"", "AA", "BB"}},
      {"AA==BB;", {"AA", "", "BB"}},
      // While an "=" is left it is the separator, so "AA,BB" stays one text.
      {"AA,BB=CC;", {"AA,BB", "CC"}},
      {"AA=BB,CC;", {"AA", "BB", "CC"}},
      {"AA = BB;", {"AA", "BB"}},
      {"AA;", {"AA"}},
  };
  for (const Case& c : cases) {
    auto parsed = ParseCountryFile(Header("Testland", "AA") + c.list + "\n");
    std::vector<std::string> got = Texts(parsed.prefixes);
    std::vector<std::string> want = c.prefixes;
    // The cases are written in file order but the table is sorted; an empty text sorts to the
    // front.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.list;
    EXPECT_TRUE(parsed.notices.empty()) << c.list;
  }
}

// The faulty entry still uses up number 2 and leaves an empty text there, so Third stays country
// 3. Neither BB nor BC reaches the prefix table.
TEST(CountryFile, FaultyEntryIsDroppedWithItsLineAndKeepsItsNumber) {
  std::string text = "# comment\n" + Header("First", "AA") + "  AA;\n" +
                     "Broken:14:27:EU:50.70:\n"  // too few fields; the entry ends on line 5
                     "  BB=BC;\n" +
                     Header("Third", "CC") + "  CC;\n";
  auto c = ParseCountryFile(text);
  EXPECT_EQ(c.notices, (std::vector<CountryFileNotice>{{CountryFileNoticeKind::kLineError, 5}}));
  EXPECT_EQ(c.countries.count, 3);
  EXPECT_EQ(c.countries.entry(2), "");
  EXPECT_EQ(c.countries.entry(3).substr(0, 5), "Third");
  ASSERT_EQ(c.prefixes.prefixCount(), 2);
  EXPECT_EQ(c.prefixes.entries[0], (PrefixEntry{1, "AA"}));
  EXPECT_EQ(c.prefixes.entries[1], (PrefixEntry{3, "CC"}));
}

TEST(CountryFile, EntryLeftOpenAtTheEndIsReported) {
  auto c = ParseCountryFile(Header("First", "AA") + "  AA;\n" + Header("Open", "BB") + "  BB=BC\n");
  EXPECT_EQ(c.notices, (std::vector<CountryFileNotice>{{CountryFileNoticeKind::kLineError, 4}}));
  EXPECT_EQ(c.countries.count, 1);
}

TEST(CountryFile, CountriesBeyondTheLimitAreReportedAndDropped) {
  std::string text;
  for (int i = 1; i <= 23; ++i) text += Header("C" + std::to_string(i), "P") + "  P" + std::to_string(i) + ";\n";
  auto c = ParseCountryFile(text, {.maxCountries = 21, .maxPrefixes = 4000});
  EXPECT_EQ(c.countries.count, 21);
  EXPECT_EQ(c.prefixes.prefixCount(), 21);
  EXPECT_EQ(c.notices, (std::vector<CountryFileNotice>{{CountryFileNoticeKind::kProgress, 20},
                                                        {CountryFileNoticeKind::kLineError, 44},
                                                        {CountryFileNoticeKind::kLineError, 46}}));
}

TEST(CountryFile, PrefixesBeyondTheLimitReplaceTheLastEntry) {
  auto c = ParseCountryFile(Header("A", "AA") + "  A1=A2=A3;\n" + Header("B", "BB") + "  B1=B2;\n",
                            {.maxCountries = 600, .maxPrefixes = 3});
  EXPECT_EQ(c.notices, (std::vector<CountryFileNotice>{{CountryFileNoticeKind::kPrefixLimit, 3},
                                                        {CountryFileNoticeKind::kPrefixLimit, 3}}));
  ASSERT_EQ(c.prefixes.prefixCount(), 3);
  EXPECT_EQ(Texts(c.prefixes), (std::vector<std::string>{"A1", "A2", "B2"}));
  EXPECT_EQ(c.prefixes.entries[2].country, 2);
}

// Equal texts must keep their file order, because the country lookup takes the first country in
// the file for a shared prefix. K of country 1 therefore stays ahead of K of country 2.
TEST(CountryFile, SortKeepsFileOrderForAPrefixOfTwoCountries) {
  auto c = ParseCountryFile(Header("A", "X") + "  ZZ=K=AB;\n" + Header("B", "Y") + "  K=AA;\n");
  ASSERT_EQ(c.prefixes.prefixCount(), 5);
  EXPECT_EQ(Texts(c.prefixes), (std::vector<std::string>{"AA", "AB", "K", "K", "ZZ"}));
  EXPECT_EQ(c.prefixes.entries[2].country, 1);
  EXPECT_EQ(c.prefixes.entries[3].country, 2);
}

// A blank ranks below the letters, so "K " stands before "KA" just as "K" does, and trimming it
// later leaves the table in order.
TEST(CountryFile, TrailingBlanksOfAPieceAreTrimmedAfterSorting) {
  auto c = ParseCountryFile(Header("A", "X") + "  K =KA;\n");
  EXPECT_EQ(Texts(c.prefixes), (std::vector<std::string>{"K", "KA"}));
}

}  // namespace
