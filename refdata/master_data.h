// MASTER.DTA, the callsign database of super check partial: an index of
// 37 x 37 + 1 four-byte entries, each the 1-based position where the block
// of one character pair begins (the next entry bounds it), then the blocks,
// in which every call containing the pair is one separator byte below 10
// followed by the call.
//
// The file comes from outside and is read as untrusted: every position is
// checked against the file's size, a block whose next start is not after its
// start is empty, the last block ends at the end of the file, and a call
// longer than 12 characters is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace refdata {

inline constexpr int kScpCharacters = 37;  // A-Z, 0-9, "/"
inline constexpr int kScpIndexEntries = kScpCharacters * kScpCharacters + 1;
inline constexpr int kScpIndexBytes = kScpIndexEntries * 4;
inline constexpr int kScpCallLength = 12;
inline constexpr char kMasterDataFileName[] = "MASTER.DTA";

// 1..26 for A-Z, 27..36 for 0-9, 37 for "/"; 0 for any other character.
int ScpCharacterIndex(char c);

struct MasterDataIndex {
  std::vector<uint32_t> starts;  // kScpIndexEntries entries, as stored
  long long fileSize = 0;
};

// The index from the first bytes of the file; entries the bytes do not
// reach are 0 (an empty block).
MasterDataIndex ParseMasterDataIndex(std::string_view head, long long fileSize);

// Where a pair's block lies in the file, checked against its size: offset
// 0-based, `length` bytes that exist; `size` is the block's size as the index
// gives it (next start - start + 1), 0 for a block the file cannot hold.
struct ScpBlock {
  long long offset = 0;
  long long length = 0;
  long long size = 0;
};
ScpBlock MasterDataBlock(const MasterDataIndex& index, int first, int second);

// The search key of a typed text: leading and trailing "*", then leading and
// trailing "?", removed.
std::string ScpDatabaseKey(std::string_view enteredCall);

// Of the key's pairs among its first six characters the one with the
// smallest block, the later one on equal sizes; pairs outside the character
// set are skipped. size 0 when no pair can be used.
ScpBlock ChooseScpBlock(const MasterDataIndex& index, std::string_view key);

// Every call of the block that contains `key`, padded with blanks to 12, in
// the order the block is scanned (from its end); at most `limit`.
std::vector<std::string> ScanScpBlock(std::string_view block, std::string_view key, size_t limit);

// The calls of a MASTER.SCP call list: one a line, upper-cased, blanks
// dropped, "#" lines and empty lines left out.
std::vector<std::string> ParseScpCallList(std::string_view text);

// A whole MASTER.DTA for a list of calls: calls of other characters or of
// more than 12 are left out, each remaining call once in the block of every
// pair it contains.
std::string BuildMasterData(const std::vector<std::string>& calls);

}  // namespace refdata
