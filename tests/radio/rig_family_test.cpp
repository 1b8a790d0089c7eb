// The reply decoders and frequency command builders of each radio family,
// on good, short, long and garbage replies.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files.h"
#include "radio/rig/rig_family.h"
#include "radio/rig/rig_parameters.h"

namespace {

using radio::RigParameterSet;

RigParameterSet Shipped(const char* file) {
  const std::optional<std::string> text = platform::ReadWholeFile(std::string(QMT_SOURCE_DIR) + "/data/" + file);
  EXPECT_TRUE(text.has_value()) << file;
  return radio::ReadRigParameterFile(text.value_or("")).set;
}

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

struct ReplyCase {
  const char* what;
  std::string reply;
  std::optional<long long> hz;
};

void ExpectFrequencies(const char* file, std::initializer_list<ReplyCase> cases) {
  const RigParameterSet set = Shipped(file);
  for (const ReplyCase& c : cases) EXPECT_EQ(radio::DecodeRigFrequency(set, c.reply), c.hz) << file << ": " << c.what;
}

TEST(DecodeRigFrequency, Kenwood) {
  ExpectFrequencies("TS2000.QM", {
                                     {"good", "FA00014025000;", 14025000},
                                     {"long (an IF reply)", "IF00007025000     -00100000003000000;", 7025000},
                                     {"short", "FA0001402;", std::nullopt},
                                     {"garbage in the field", "FA000140?5000;", std::nullopt},
                                     {"empty", "", std::nullopt},
                                 });
}

TEST(DecodeRigFrequency, YaesuBinaryInSixteenthsOfTenHz) {
  // 14 025 000 Hz / 0.625 = 22 440 000 = 0x0156 6840.
  const std::string record = B({0x02, 0x01, 0x56, 0x68, 0x40, 0, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0});
  ExpectFrequencies("FT1000MP.QM", {
                                       {"good", record, 14025000},
                                       {"long", record + record, 14025000},
                                       {"short", record.substr(0, 4), std::nullopt},
                                   });
}

TEST(DecodeRigFrequency, Ft847PackedDecimalMostSignificantFirst) {
  ExpectFrequencies("FT847.QM", {
                                    {"good", B({0x01, 0x40, 0x25, 0x00, 0x02}), 14025000},
                                    {"short", B({0x01, 0x40, 0x25}), std::nullopt},
                                    {"a nibble above 9", B({0x01, 0x4A, 0x25, 0x00, 0x02}), std::nullopt},
                                });
}

TEST(DecodeRigFrequency, IcomFramesMustHaveTheirShape) {
  const std::string echo = B({0xFE, 0xFE, 0x58, 0xE0, 0x03, 0xFD});
  const std::string answer = B({0xFE, 0xFE, 0xE0, 0x58, 0x03, 0x00, 0x50, 0x02, 0x07, 0x00, 0xFD});
  ExpectFrequencies("IC706G.QM", {
                                     {"good", echo + answer, 7025000},
                                     {"one byte short", (echo + answer).substr(0, 16), std::nullopt},
                                     {"one byte long", echo + answer + B({0xFD}), std::nullopt},
                                     {"not the frequency command",
                                      echo + B({0xFE, 0xFE, 0xE0, 0x58, 0x04, 0x00, 0x50, 0x02, 0x07, 0x00, 0xFD}),
                                      std::nullopt},
                                     {"garbage digits",
                                      echo + B({0xFE, 0xFE, 0xE0, 0x58, 0x03, 0xFF, 0x50, 0x02, 0x07, 0x00, 0xFD}),
                                      std::nullopt},
                                 });
}

TEST(DecodeRigFrequency, OrionShortReplyBelowTenMegahertz) {
  ExpectFrequencies("ORION.QM", {
                                    {"eight digits", "@AF14025000\r", 14025000},
                                    {"seven digits in an 11-character reply", "@AF3525000\r", 3525000},
                                    {"short", "@AF3525", std::nullopt},
                                    {"garbage", "@AFx4025000\r", std::nullopt},
                                });
}

TEST(DecodeRigFrequency, TenTecBinary) {
  ExpectFrequencies("TT538.QM", {{"good", B({'A', 0x00, 0xD6, 0x01, 0x28, '\r'}), 14025000},
                                 {"short", "A\r", std::nullopt}});
}

TEST(DecodeRigMode, EachFormat) {
  struct Case {
    const char* file;
    const char* what;
    std::string reply;
    std::optional<int> code;
    const char* word;
  };
  const std::string icomEcho = B({0xFE, 0xFE, 0x58, 0xE0, 0x04, 0xFD});
  const Case cases[] = {
      {"TS2000.QM", "IF reply, CW", "IF00014025000     -00100000003000000;", 3, "CW"},
      {"TS2000.QM", "FA reply has no mode", "FA00014025000;", std::nullopt, ""},
      {"FT847.QM", "narrow CW masked", B({0x01, 0x40, 0x25, 0x00, 0x82}), 2, "CW"},
      {"FT847.QM", "USB", B({0x01, 0x40, 0x25, 0x00, 0x01}), 1, "SSB"},
      {"IC706G.QM", "mode with filter", icomEcho + B({0xFE, 0xFE, 0xE0, 0x58, 0x04, 0x03, 0x01, 0xFD}), 3, "CW"},
      {"IC706G.QM", "mode without filter", icomEcho + B({0xFE, 0xFE, 0xE0, 0x58, 0x04, 0x01, 0xFD}), 1, "SSB"},
      {"IC706G.QM", "wrong command", icomEcho + B({0xFE, 0xFE, 0xE0, 0x58, 0x03, 0x01, 0xFD}), std::nullopt, ""},
      {"IC706G.QM", "too long", icomEcho + B({0xFE, 0xFE, 0xE0, 0x58, 0x04, 0x01, 0x01, 0xFD, 0xFD}), std::nullopt,
       ""},
      {"ORION.QM", "LCW", "@RMM3\r", 3, "CW"},
      {"ORION.QM", "garbage", "@RMMx\r", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const RigParameterSet set = Shipped(c.file);
    const std::optional<int> code = radio::DecodeRigMode(set, c.reply);
    EXPECT_EQ(code, c.code) << c.file << ": " << c.what;
    if (code) {
      EXPECT_EQ(radio::ModeWordOf(set, *code), c.word) << c.file << ": " << c.what;
    }
  }
}

TEST(DecodeRigVfoDigit, OnlyKenwoodReportsItsVfo) {
  const RigParameterSet kenwood = Shipped("TS2000.QM");
  const std::string ifReply = "IF00014025000     -001000000030" "0" "0000;";
  std::string onB = ifReply, onMemory = ifReply;
  onB[30] = '1';
  onMemory[30] = '2';
  EXPECT_EQ(radio::DecodeRigVfoDigit(kenwood, ifReply), '0');
  EXPECT_EQ(radio::DecodeRigVfoDigit(kenwood, onB), '1');
  EXPECT_EQ(radio::DecodeRigVfoDigit(kenwood, onMemory), '0');
  EXPECT_EQ(radio::DecodeRigVfoDigit(kenwood, "FA00014025000;"), ' ');
  EXPECT_EQ(radio::DecodeRigVfoDigit(Shipped("ORION.QM"), onB), ' ');
}

TEST(QsyFrequencyCommand, BytesPerFamily) {
  struct Case {
    const char* file;
    long long hz;
    char vfo;
    std::string bytes;
  };
  const Case cases[] = {
      {"TS2000.QM", 14025000, 'A', "FA00014025000;"},
      {"TS2000.QM", 14025000, 'B', "FB00014025000;"},
      {"FT1000MP.QM", 14025000, 'A', B({0x00, 0x25, 0x40, 0x01, 0x0A})},
      {"FT847.QM", 14025000, 'A', B({0x01, 0x40, 0x25, 0x00, 0x01})},
      {"IC706G.QM", 7025000, 'A', B({0xFE, 0xFE, 0x58, 0xE0, 0x05, 0x00, 0x50, 0x02, 0x07, 0x00, 0xFD})},
      {"ORION.QM", 7025000, 'A', "*AF7025000\r"},
      {"TT538.QM", 7025000, 'A', ""},
  };
  for (const Case& c : cases) EXPECT_EQ(radio::QsyFrequencyCommand(Shipped(c.file), c.hz, c.vfo), c.bytes) << c.file;
}

TEST(TypedFrequencyCommand, KilohertzInEachFamilysUnits) {
  EXPECT_EQ(radio::TypedFrequencyCommand(Shipped("FT1000MP.QM"), 3525, 'A'), B({0x00, 0x25, 0x35, 0x00, 0x0A}));
  EXPECT_EQ(radio::TypedFrequencyCommand(Shipped("TS2000.QM"), 3525, 'B'), "FB00003525000;");
  EXPECT_EQ(radio::TypedFrequencyCommand(Shipped("ORION.QM"), 21030, 'A'), "*AF21030000\r");
  EXPECT_EQ(radio::VfoSelectCommand('1'), "FR1;FT1;");
}

TEST(PollCommandFor, IcomPollsCarryTheAddressOfItsFile) {
  RigParameterSet icom = Shipped("IC706G.QM");
  icom.civAddress = "148";
  EXPECT_EQ(radio::PollCommandFor(icom, icom.poll1), B({0xFE, 0xFE, 0x94, 0xE0, 0x03, 0xFD}));
  EXPECT_EQ(radio::InitStringFor(icom), "");
  RigParameterSet kenwood = Shipped("TS2000.QM");
  kenwood.initString = "  AI0; ";
  EXPECT_EQ(radio::InitStringFor(kenwood), "AI0;");
  EXPECT_EQ(radio::PollCommandFor(kenwood, kenwood.poll1), "FA;");
}

}  // namespace
