#include "refdata/master_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using refdata::BuildMasterData;
using refdata::ChooseScpBlock;
using refdata::MasterDataIndex;
using refdata::ParseMasterDataIndex;
using refdata::ScanScpBlock;
using refdata::ScpBlock;

MasterDataIndex IndexOf(const std::string& file) {
  return ParseMasterDataIndex(file.substr(0, refdata::kScpIndexBytes), static_cast<long long>(file.size()));
}

// Every call of `file` the key's chosen block holds that contains the key.
std::vector<std::string> Search(const std::string& file, const std::string& key) {
  const MasterDataIndex index = IndexOf(file);
  const ScpBlock b = ChooseScpBlock(index, key);
  if (b.size <= 1 || b.length <= 0) return {};
  std::vector<std::string> out;
  for (std::string c : ScanScpBlock(file.substr(static_cast<size_t>(b.offset), static_cast<size_t>(b.length)), key, 3000)) {
    c.erase(c.find_last_not_of(' ') + 1);
    out.push_back(c);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void PutEntry(std::string& file, int first, int second, long long value) {
  const size_t at = static_cast<size_t>(((first - 1) * 37 + (second - 1)) * 4);
  file[at] = static_cast<char>(value & 0xFF);
  file[at + 1] = static_cast<char>((value >> 8) & 0xFF);
  file[at + 2] = static_cast<char>((value >> 16) & 0xFF);
}

const std::vector<std::string> kCalls = {"DL1ABC", "DL1AB", "PA/DL1ABC", "DL2XYZ", "K1AR", "OK1AR", "ON4UN", "dl1low"};

TEST(MasterData, FindsTheCallsThatContainTheKey) {
  const std::string file = BuildMasterData(kCalls);
  struct Case {
    const char* key;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"DL1A", {"DL1AB", "DL1ABC", "PA/DL1ABC"}},
      {"K1AR", {"K1AR", "OK1AR"}},
      {"/DL", {"PA/DL1ABC"}},
      {"1ABC", {"DL1ABC", "PA/DL1ABC"}},
      {"DL1ABCX", {}},  // the pairs come from the first six, but the whole key must match
      {"XX", {}},
      {"D", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Search(file, c.key), c.found) << c.key;
}

TEST(MasterData, KeysLoseTheirOuterWildcardsAndPairsOutsideTheSetAreSkipped) {
  EXPECT_EQ(refdata::ScpDatabaseKey("*L1A?"), "L1A");
  EXPECT_EQ(refdata::ScpDatabaseKey("?*DL*?"), "*DL*");
  EXPECT_EQ(refdata::ScpDatabaseKey("**"), "");
  const MasterDataIndex index = IndexOf(BuildMasterData(kCalls));
  // "D?" and "?1" cannot be looked up: the pair "1A" is used.
  EXPECT_EQ(ChooseScpBlock(index, "D?1A").offset, refdata::MasterDataBlock(index, 28, 1).offset);
  EXPECT_EQ(refdata::ScpCharacterIndex('/'), 37);
  EXPECT_EQ(refdata::ScpCharacterIndex('9'), 36);
  EXPECT_EQ(refdata::ScpCharacterIndex('a'), 0);
}

TEST(MasterData, TheSmallestBlockIsReadAndTheLaterPairOnATie) {
  const MasterDataIndex index = IndexOf(BuildMasterData(kCalls));
  // DL1A: DL holds 4 calls, L1 3 and 1A 5; the block of L1 is read.
  EXPECT_EQ(ChooseScpBlock(index, "DL1A").offset, refdata::MasterDataBlock(index, 12, 28).offset);
  // L1AB: L1 and AB hold the same three calls, 1A five: the later of the
  // two equal ones.
  const ScpBlock ab = refdata::MasterDataBlock(index, 1, 2);
  ASSERT_EQ(refdata::MasterDataBlock(index, 12, 28).size, ab.size);
  EXPECT_EQ(ChooseScpBlock(index, "L1AB").offset, ab.offset);
}

TEST(MasterData, AMalformedFileIsSearchedSafely) {
  const std::string good = BuildMasterData(kCalls);
  const long long size = static_cast<long long>(good.size());
  struct Case {
    const char* what;
    std::string file;
    const char* key;
    std::vector<std::string> found;
  };
  std::vector<Case> cases;

  std::string beyond = good;
  PutEntry(beyond, 28, 1, size + 5000);  // the block of "1A" starts past the end
  cases.push_back({"a start beyond the file", beyond, "1A", {}});

  std::string backwards = good;
  PutEntry(backwards, 28, 2, 10);  // the block after "1A" starts before it
  cases.push_back({"a next start before the start", backwards, "1A", {}});

  std::string equal = good;
  PutEntry(equal, 28, 2, 0);
  PutEntry(equal, 28, 1, 0);
  cases.push_back({"empty starts", equal, "1A", {}});

  std::string huge = good;
  PutEntry(huge, 37, 37, size - 3);
  huge.replace(static_cast<size_t>(refdata::kScpIndexBytes - 4), 3, std::string("\xFF\xFF\xFF", 3));
  cases.push_back({"a last block that runs past the end", huge, "//", {}});

  // A truncated file: the index promises more than there is; the block ends
  // at the end of the file and the cut call no longer matches.
  std::vector<std::string> slashes = {"A//B", "C//D"};
  std::string truncated = BuildMasterData(slashes);
  truncated.resize(truncated.size() - 2);
  cases.push_back({"a truncated last block", truncated, "//", {"A//B"}});
  cases.push_back({"only part of the index", good.substr(0, 200), "DL", {}});
  cases.push_back({"no file contents at all", std::string(), "DL", {}});

  // A 13-character call hand-made into a block is skipped; its neighbours stay.
  std::string longCall = BuildMasterData({"ZZ1A", "ZZ1B"});
  {
    const MasterDataIndex index = IndexOf(longCall);
    const ScpBlock zz = refdata::MasterDataBlock(index, 26, 26);
    longCall.insert(static_cast<size_t>(zz.offset), std::string(1, '\0') + "ZZ1234567890A");
    for (int e = 25 * 37 + 25 + 1; e < refdata::kScpIndexEntries; ++e) {
      const size_t at = static_cast<size_t>(e) * 4;
      long long v = static_cast<unsigned char>(longCall[at]) + 256LL * static_cast<unsigned char>(longCall[at + 1]) +
                    65536LL * static_cast<unsigned char>(longCall[at + 2]);
      v += 14;
      longCall[at] = static_cast<char>(v & 0xFF);
      longCall[at + 1] = static_cast<char>((v >> 8) & 0xFF);
      longCall[at + 2] = static_cast<char>((v >> 16) & 0xFF);
    }
  }
  cases.push_back({"a 13-character call", longCall, "ZZ", {"ZZ1A", "ZZ1B"}});

  for (const Case& c : cases) {
    const MasterDataIndex index = IndexOf(c.file);
    const ScpBlock b = ChooseScpBlock(index, c.key);
    // Whatever the index says, the block lies inside the file.
    EXPECT_GE(b.offset, 0) << c.what;
    EXPECT_LE(b.offset + b.length, static_cast<long long>(c.file.size())) << c.what;
    EXPECT_EQ(Search(c.file, c.key), c.found) << c.what;
  }
}

TEST(MasterData, ScanningSkipsEmptyAndOverlongCallsAndStopsAtTheLimit) {
  const std::string block = std::string("junk") + '\x01' + "DL1ABC" + '\x00' + '\x02' + "DL1ABCDEFGHIJ" + '\x09' + "XDL1";
  const std::vector<std::string> found = ScanScpBlock(block, "DL1", 10);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], "XDL1        ");
  EXPECT_EQ(found[1], "DL1ABC      ");
  EXPECT_EQ(ScanScpBlock(block, "DL1", 1).size(), 1u);
}

}  // namespace
