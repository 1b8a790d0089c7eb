// Rig parameter files: the byte strings, the family a model line gives, the
// 20 lines read into a parameter set, and the corrupt files that must be
// refused at the right line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "radio/rig/rig_parameters.h"

namespace {

using radio::DecodeByteString;
using radio::ReadRigParameterFile;
using radio::RigParameterSet;

TEST(DecodeByteString, GroupsOfThreeDigitsAreBytes) {
  struct Case {
    const char* text;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"254254088224003253", std::string("\xFE\xFE\x58\xE0\x03\xFD", 6)},
      {"", std::string()},
      {"070065059", std::string("FA;")},
      {"0700650", std::string("FA")},          // 7 characters: 2 bytes
      {"07006505", std::string("FA\x05")},     // 8: 3, the last from 2 characters
      {"256", std::nullopt},                   // no byte
      {"07A065", std::nullopt},                // a letter in a group
      {"999000", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeByteString(c.text), c.bytes) << c.text;
}

TEST(RigFamily, ModelLineGivesFamilyAndFlags) {
  struct Case {
    const char* model;
    char family;
    bool ftdx, ft847;
  };
  const Case cases[] = {
      {"KENWOOD TS-2000", 'K', false, false}, {"FT1000MP", 'Y', false, false}, {"FT847", 'Y', false, true},
      {"FT847X", 'Y', false, false},          {"FTDX9000", 'Y', true, false},   {"IC706MKIIG", 'I', false, false},
      {"ORION", 'O', false, false},           {"OMNI", ' ', false, false},      {"TS850", 'T', false, false},
      {"KFTDX", 'Y', true, false},            {"ELECRAFT", ' ', false, false},
  };
  for (const Case& c : cases) {
    RigParameterSet p;
    p.model = c.model;
    radio::SetFamilyFromModel(p);
    EXPECT_EQ(p.family, c.family) << c.model;
    EXPECT_EQ(p.ftdx, c.ftdx) << c.model;
    EXPECT_EQ(p.ft847, c.ft847) << c.model;
  }
}

std::vector<std::string> IcomLines() {
  return {"ic706mkiig : a lower-case model", "088 : address", "254254088224003253 : poll 1", " : reserved",
          "d : format", "1 : multiplier", "12 : start", "5 : length", "r : order",
          "254254088224004253 : poll 2", "D : mode format", "12 : mode position", "0 : reserved",
          "255 : mask", "3 : cw", "7 : cw", "0 : ssb", "1 : ssb", "0 : reserved", "0 : reserved"};
}

std::string Joined(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string text;
  for (const std::string& l : lines) text += l + end;
  return text;
}

TEST(ReadRigParameterFile, ReadsTheTwentyLines) {
  std::vector<std::string> lines = IcomLines();
  lines.push_back("further lines are ignored, even without a colon");
  const radio::RigFileReading r = ReadRigParameterFile(Joined(lines));
  ASSERT_TRUE(r.ok) << r.badLine;
  const RigParameterSet& p = r.set;
  EXPECT_EQ(p.model, "IC706MKIIG");
  EXPECT_EQ(p.family, 'I');
  EXPECT_EQ(p.civAddress, "088");
  EXPECT_EQ(p.initString, "");
  EXPECT_EQ(p.poll1, std::string("\xFE\xFE\x58\xE0\x03\xFD", 6));
  EXPECT_EQ(p.poll2, std::string("\xFE\xFE\x58\xE0\x04\xFD", 6));
  EXPECT_EQ(p.freqFormat, "D");
  EXPECT_EQ(p.digitOrder, "R");
  EXPECT_FLOAT_EQ(p.freqMultiplier, 1.0f);
  EXPECT_EQ(p.freqStart, 12);
  EXPECT_EQ(p.freqLength, 5);
  EXPECT_EQ(p.modePosition, 12);
  EXPECT_EQ(p.modeMask, 255);
  EXPECT_EQ(p.cwMode2, 7);
  EXPECT_EQ(p.ssbMode2, 1);
}

TEST(ReadRigParameterFile, ValueIsTextBeforeTheColonWithTrailingBlanksOff) {
  std::vector<std::string> lines = IcomLines();
  lines[0] = "FT1000MP   : the model";
  lines[1] = "  065    : init with leading blanks kept";
  lines[5] = "0.625 Hz : multiplier with text after the number";
  const radio::RigFileReading r = ReadRigParameterFile(Joined(lines, "\n"));
  ASSERT_TRUE(r.ok) << r.badLine;
  EXPECT_EQ(r.set.model, "FT1000MP");
  EXPECT_EQ(r.set.family, 'Y');
  // "  065" is the groups "  0" and "65": bytes 0 and 65.
  EXPECT_EQ(r.set.initString, std::string("\0A", 2));
  EXPECT_FLOAT_EQ(r.set.freqMultiplier, 0.625f);
}

TEST(ReadRigParameterFile, CorruptFilesNameTheirLine) {
  struct Case {
    const char* what;
    int line;
    const char* replacement;  // nullptr: the file ends before this line
  };
  const Case cases[] = {
      {"nineteen lines", 20, nullptr},
      {"one line", 2, nullptr},
      {"no colon", 7, "12 start"},
      {"a byte above 255", 3, "254254300224003253 : poll"},
      {"a letter in a byte string", 10, "254254O88224004253 : poll"},
      {"a number out of range", 14, "70000 : mask"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = IcomLines();
    if (c.replacement)
      lines[static_cast<size_t>(c.line - 1)] = c.replacement;
    else
      lines.resize(static_cast<size_t>(c.line - 1));
    const radio::RigFileReading r = ReadRigParameterFile(Joined(lines));
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.badLine, c.line) << c.what;
    EXPECT_EQ(r.badLineText, c.replacement ? c.replacement : "") << c.what;
  }
  EXPECT_EQ(ReadRigParameterFile("").badLine, 1);
}

TEST(ShippedRigFiles, EveryFamilyHasAFileThatReads) {
  struct Case {
    const char* file;
    char family;
  };
  const Case cases[] = {{"TS2000.QM", 'K'}, {"FT1000MP.QM", 'Y'}, {"FT847.QM", 'Y'},
                        {"IC706G.QM", 'I'}, {"ORION.QM", 'O'},    {"TT538.QM", 'T'}};
  for (const Case& c : cases) {
    const std::optional<std::string> text = platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/" + c.file);
    ASSERT_TRUE(text.has_value()) << c.file;
    const radio::RigFileReading r = ReadRigParameterFile(*text);
    EXPECT_TRUE(r.ok) << c.file << " line " << r.badLine;
    EXPECT_EQ(r.set.family, c.family) << c.file;
    EXPECT_FALSE(r.set.poll1.empty()) << c.file;
  }
}

}  // namespace
