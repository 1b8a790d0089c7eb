#include "refdata/callsign_hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "refdata/call_normalise.h"
#include "refdata/prefix.h"

namespace {

int Worked(const std::string& call) {
  int bucket = -1;
  refdata::HashWorkedCall(call, bucket);
  return bucket;
}

TEST(CallNormalise, PortableFormsReduceToTheCall) {
  struct Case {
    std::string call, normalised;
  } cases[] = {
      {"DL1ABC", "DL1ABC"},       {"DL1ABC/P", "DL1ABC"},   {"PA/DL1ABC", "DL1ABC"},  {"DL1ABC/3", "DL1ABC"},
      {"G4ABC/MM", "G4ABC"},      {"G4ABC/AM", "G4ABC"},    {"DL1ABC/QRP", "DL1ABC"}, {"DL1ABC/EA8", "DL1ABC"},
      {"DL1ABC/HB0", "DL1ABC"},   {"DL1ABC/P/M", "DL1ABC"}, {"AB1C/XY2Z", "AB1C"},    {"DL1ABC/", "DL1ABC"},
      {"/DL1ABC", "DL1ABC"},      {"EA8/DL1ABC/P", "DL1ABC"}, {"W1AW/QIR", "W1AW"},   {"W1AW/Q", "W1AW"},
      // Without a "/" nothing is stripped, whatever the call ends in.
      {"K1M", "K1M"},             {"DL1ABCP", "DL1ABCP"},   {"/", "/"},               {"", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.call;
    refdata::NormaliseCallForDupe(text);
    EXPECT_EQ(text, c.normalised) << c.call;
  }
}

TEST(CallNormalise, SuperCheckPartialKeepsTheParts) {
  std::string text = "PA/DL1ABC/P";
  refdata::NormaliseCallForDupe(text, true);
  EXPECT_EQ(text, "PA/DL1ABC");
  EXPECT_EQ(refdata::NormalisedCall("PA/DL1ABC/P  "), "DL1ABC");
}

TEST(CallsignHash, WorkedCallValues) {
  EXPECT_EQ(Worked("DL1ABC"), 2 * 36 + 1);   // last C (from 0), third from the end A (from 1)
  EXPECT_EQ(Worked("K1A"), 0 * 36 + 11);     // shorter than 4: the other character is the first
  EXPECT_EQ(Worked("W1AW9"), 36 * 36 + 1);   // last 9 (36), third from the end A
  EXPECT_EQ(Worked("99"), 1300);             // 36 x 36 + 36 = 1332, clamped
  EXPECT_EQ(Worked("A"), 1300);
  EXPECT_EQ(Worked("A/"), 1300);
  EXPECT_EQ(Worked(""), 1300);
  EXPECT_EQ(Worked("AA"), 1);
}

// Every bucket the dupe check, the worked-before window and the list lookup
// walk is the bucket of the normalised call: a portable form must never land
// elsewhere than the call itself, or a real dupe goes unnoticed.
TEST(CallsignHash, PortableFormsShareTheBucketOfTheCall) {
  const std::vector<std::vector<std::string>> groups = {
      {"DL1ABC", "DL1ABC/P", "DL1ABC/EA8", "DL1ABC/HB0", "DL1ABC/P/M", "PA/DL1ABC", "DL1ABC/3", "dl1abc/p",
       "DL1ABC      ", "DL1ABC/QRP", "DL1ABC/MM", "DL1ABC/AM", "EA8/DL1ABC/P"},
      {"G4ABC", "G4ABC/MM", "G4ABC/M", "G4ABC/A", "G4ABC/QIR", "M/G4ABC"},
      {"K1A", "K1A/7", "K1A/KH6"},  // equally long parts: the first
  };
  for (const auto& group : groups) {
    for (const std::string& call : group) {
      EXPECT_EQ(Worked(call), Worked(group.front())) << call;
      EXPECT_EQ(Worked(call), Worked(refdata::NormalisedCall(call))) << call;
    }
  }
  EXPECT_NE(Worked("DL1ABC"), Worked("DL1ABD"));
}

TEST(CallsignHash, StartIndex) {
  struct Case {
    std::string text, after;
    int bucket;
  } cases[] = {
      {"DL1ABC", "DL1ABC", 4 * 36 + 12},
      {"PA/DL1", "PADL1", 16 * 36 + 1},
      {"dl", "dl", 4 * 36 + 12},
      {"9A1A", "9A1A", 36 * 36 + 1},
      {"99", "99", 1332},
      {"D", "D", 1},
      {"/", "", 1},
      {"-?", "-?", 1 * 36 + 1},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    int bucket = -1;
    refdata::HashCallStart(text, bucket);
    EXPECT_EQ(bucket, c.bucket) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
  }
}

TEST(CallsignHash, EndIndex) {
  struct Case {
    std::string call, after;
    int bucket;
  } cases[] = {
      {"DL1ABC", "DL1ABC", 3 * 36 + 2},
      {"DL1ABC/P", "DL1ABC", 3 * 36 + 2},
      {"PA/DL1ABC/QRP", "PADL1ABC", 3 * 36 + 2},
      {"/DL1ABC/", "DL1ABC", 3 * 36 + 2},
      {"DL1ABC/P/M", "DL1ABCP", 16 * 36 + 3},  // "/P" was tested before "/M" went
      {"G4ABC/MM", "G4ABC", 3 * 36 + 2},
      {"dl1abc/p", "DL1ABCP", 16 * 36 + 3},  // the designators are matched as typed
      {"W1AW/9", "W1AW9", 36 * 36 + 23},
      {"K", "K", 1},
  };
  for (const Case& c : cases) {
    std::string call = c.call;
    int bucket = -1;
    refdata::HashCallEnd(call, bucket);
    EXPECT_EQ(bucket, c.bucket) << c.call;
    EXPECT_EQ(call, c.after) << c.call;
  }
}

TEST(DerivePrefix, PrefixAndSecondLookupKey) {
  struct Case {
    std::string call, prefix, key;
    int contestType = 19;
  } cases[] = {
      {"QA4XYZ", "QA4", "QA4XYZ"},
      {"QA4XYZ/5", "QA5", "QA5XYZ"},
      {"QA4XYZ/P", "QA4", "QA4XYZ"},
      {"QB/QA4XYZ", "QB0", "QB0QA4XYZ"},
      {"QA1XY/QC6", "QC6", "QC6XY/QC6"},
      {"3Q/QA4XYZ", "3Q0", "3Q/QA4XYZ"},
      {"4Q4XY", "4Q4", "4Q4XY"},
      {"2Q0XYZ", "2Q0", "2Q0XYZ"},
      {"DL1ABC/P/M", "DL1", "DL1ABC"},
      {"DL1ABC/MM", "DL1", "DL1ABC"},
      {"KH6ABC/ANT", "KH6", "KH6ABC"},
      {"DL1ABC/EA8", "EA8", "EA8ABC/EA8"},
      {"/DL1ABC/  ", "DL1", "DL1ABC"},
      {"AB", "AB0", "AB"},  // the key keeps its length
      {"ABCDEFGH1", "ABCDEF", "ABCDEFGH1"},
      {"DL12ABC", "DL12", "DL12ABC"},
      {"!AB", "", "!AB"},
      // Contest type 10 drops a long all-letter part after the "/".
      {"G4ABC/XYZ", "XYZ0", "XYZ0C/XYZ", 19},
      {"G4ABC/XYZ", "G4", "G4ABC/XYZ", 10},
  };
  for (const Case& c : cases) {
    std::string prefix = "old", key = "old";
    const std::string call = c.call;
    refdata::DerivePrefix(call, prefix, key, c.contestType);
    EXPECT_EQ(prefix, c.prefix) << c.call;
    EXPECT_EQ(key, c.key) << c.call;
  }
}

TEST(DerivePrefix, EmptyCallChangesNothing) {
  std::string prefix = "P", key = "K";
  refdata::DerivePrefix("", prefix, key, 19);
  EXPECT_EQ(prefix, "P");
  EXPECT_EQ(key, "K");
}

}  // namespace
