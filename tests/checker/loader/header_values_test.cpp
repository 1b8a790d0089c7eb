/*
 * Twelve header records are composed as fixed-width strings, read by ReadHeaderValues together
 * with the configured station data, and the parsed values compared; two tests pass the result on
 * to SetHeaderFlags to see which settings follow from it. The helpers keep columns exact, since
 * the reader finds its fields by position. Each test starts from a blank header and overwrites the
 * records it is about.
 */
#include "checker/loader/header_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace checker {
namespace {

// resize pads short text with blanks and cuts longer text, so the record has exactly the given
// length.
std::string Line(std::string text, int length = 54) {
  text.resize(static_cast<size_t>(length), ' ');
  return text;
}

// Columns count from 1, as in the record descriptions. The text overwrites what stood there, and
// the length stays the same as long as it fits; text running past the end would lengthen the line.
std::string At(std::string line, int col, std::string_view text) {
  line.replace(static_cast<size_t>(col - 1), text.size(), text);
  return line;
}

// The vector index is the record number less one, so h[6] is record 7. Blank records carry a caret
// in column 54. Record 1 is replaced as a whole: the type starts in column 3 ("  10") and the
// version text fills columns 49 to 54.
std::vector<std::string> Header(int type) {
  std::vector<std::string> h(12, Line("", 53) + "^");
  h[0] = At(At(Line(""), 1, "  " + std::to_string(type)), 49, "V14.22");
  return h;
}

TEST(HeaderValues, FieldsOfTheTwelveRecords) {
  std::vector<std::string> h = Header(10);
  h[1] = At(At(Line("QA4XYZ"), 47, "QVKSH"), 54, "^");
  h[2] = At(Line("Pat Operator"), 54, "Y");
  h[3] = At(Line("1 Long Road"), 54, "N");
  h[6] = Line("RUSSIA", 53) + "^";
  h[7] = Line("WAE", 53) + "^";
  h[8] = At(Line("CW"), 19, "599 14");
  h[9] = Line("  14  ");
  h[10] = Line(" 0019 EXTRA    ");
  h[11] = At(Line("PGA  "), 15, "O");
  StationData configured;
  configured.name = "Config Name";
  configured.address = {"C1", "C2", "C3", "C4", "C5"};
  HeaderValues v = ReadHeaderValues(h, configured);
  EXPECT_EQ(v.contestType, 10);
  EXPECT_EQ(v.fileVersionText, "V14.22");
  EXPECT_EQ(v.stationCall, "QA4XYZ");
  EXPECT_EQ(v.contestIdCode, "QVKSH");
  EXPECT_EQ(v.headerName, "Pat Operator");
  EXPECT_EQ(v.logSerialReceived, 'Y');
  EXPECT_EQ(v.askMixedMode, 'N');
  EXPECT_EQ(v.headerAddress[0], "1 Long Road");
  EXPECT_EQ(v.headerAddress[1], "C2");  // empty: the configured value
  // Record 7 serves twice: the same text becomes the fourth address line and the contest word.
  EXPECT_EQ(v.headerAddress[3], "RUSSIA");
  EXPECT_EQ(v.contestWord7, "RUSSIA");
  EXPECT_EQ(v.contestWord8, "WAE");
  EXPECT_EQ(v.stationMode, "CW");
  EXPECT_EQ(v.headerFixedExchange, "599 14");
  EXPECT_EQ(v.ownExchange, "14");
  // The leading blank is kept here and just the trailing ones go, whereas ownExchange loses both.
  EXPECT_EQ(v.extraExchange, " 0019 EXTRA");
  EXPECT_EQ(v.extraExchangeValue, 19);
  EXPECT_EQ(v.contestWord12, "PGA");
  EXPECT_EQ(v.multipliersOnceMark, 'O');

  ContestFlags flags;
  SetHeaderFlags(v, flags);
  EXPECT_TRUE(flags.has(ContestKind::VK_SHIRES));
  EXPECT_TRUE(flags.has(ContestKind::RDXC));
  EXPECT_FALSE(flags.has(ContestKind::PGA));  // a record 12 word of type 4 only
  EXPECT_EQ(flags.multipliersOnce, 1);
}

TEST(HeaderValues, EmptyNameTakesTheConfiguredOne) {
  StationData configured;
  configured.name = "Config Name";
  EXPECT_EQ(ReadHeaderValues(Header(19), configured).headerName, "Config Name");
}

TEST(HeaderValues, SomeType10WordsLeaveTheFourthAddressEmpty) {
  StationData configured;
  configured.address = {"C1", "C2", "C3", "C4", "C5"};
  // With these words under type 10 the fourth address line stays empty, and the configured C4 does
  // not step in either. Under type 9 the same ARRL is an ordinary address line.
  for (std::string word : {"DARCXMAS", "ARRL10", "ARRL", "PORTUGAL", "JTDX"}) {
    std::vector<std::string> h = Header(10);
    h[6] = Line(word);
    EXPECT_EQ(ReadHeaderValues(h, configured).headerAddress[3], "") << word;
  }
  std::vector<std::string> h = Header(9);
  h[6] = Line("ARRL");
  EXPECT_EQ(ReadHeaderValues(h, configured).headerAddress[3], "ARRL");
}

TEST(HeaderValues, ContestTypeAndNumbers) {
  struct Case {
    std::string field;
    int type;
  };
  // Leading blanks and zeros are skipped and reading stops at the first character that is no
  // digit: " 2X " gives 2, while "ABCD" and blanks give 0.
  for (const Case& c : {Case{"0019", 19}, Case{"  20", 20}, Case{"    ", 0}, Case{"ABCD", 0}, Case{" 2X ", 2}}) {
    std::vector<std::string> h = Header(0);
    h[0] = At(h[0], 1, c.field);
    EXPECT_EQ(ReadHeaderValues(h, {}).contestType, c.type) << c.field;
  }
  std::vector<std::string> h = Header(1);
  h[10] = Line("25");
  EXPECT_EQ(ReadHeaderValues(h, {}).extraExchangeValue, 0);  // type 1 takes no value
}

TEST(HeaderValues, SettingsOfFieldDayAndMultipliersOnce) {
  struct Case {
    int type;
    std::string record10;
    char once;
    int fieldDay;
    int multipliersOnce;
    bool zqkn;
  };
  // R sets the kind under types 7 and 8, but it turns the field day multipliers off under type 7
  // alone. The mark in column 15 of record 12 maps O to 1 and B to 0; a blank or another letter
  // leaves -1.
  for (const Case& c : {Case{7, "R", 'B', 0, 0, true}, Case{7, "U", ' ', 1, -1, false}, Case{8, "R", 'O', 1, 1, true},
                        Case{9, "", 'X', 0, -1, false}}) {
    std::vector<std::string> h = Header(c.type);
    h[9] = Line(c.record10);
    h[11] = At(Line(""), 15, std::string(1, c.once));
    HeaderValues v = ReadHeaderValues(h, {});
    ContestFlags flags;
    SetHeaderFlags(v, flags);
    EXPECT_EQ(flags.fieldDayMultipliers, c.fieldDay) << c.type << c.record10;
    EXPECT_EQ(flags.multipliersOnce, c.multipliersOnce) << c.type << c.record10;
    EXPECT_EQ(flags.has(ContestKind::ZQKN_CONTEST), c.zqkn) << c.type << c.record10;
  }
}

TEST(HeaderValues, SprintExchangeAndCaretColumn) {
  std::vector<std::string> h = Header(12);
  h[10] = Line("QA4XYZ PAT", 53) + "^";
  HeaderValues v = ReadHeaderValues(h, {});
  // Thirteen columns are taken, trailing blanks included.
  EXPECT_EQ(v.sprintExchange, "QA4XYZ PAT   ");
  // A caret in column 54 is read as a blank, but other characters there are data and stay.
  EXPECT_EQ(HeaderRecordText(Line("X", 53) + "^"), Line("X"));
  EXPECT_EQ(HeaderRecordText(Line("X", 53) + "Y"), Line("X", 53) + "Y");
}

TEST(HeaderValues, ShortFileReadsMissingRecordsAsBlank) {
  std::vector<std::string> h = Header(19);
  // Records 3 to 12 are gone, so the mode from record 9 comes back empty instead of failing the
  // read.
  h.resize(2);
  HeaderValues v = ReadHeaderValues(h, {});
  EXPECT_EQ(v.contestType, 19);
  EXPECT_EQ(v.stationMode, "");
}

}  // namespace
}  // namespace checker
