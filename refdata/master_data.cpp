/*
 * Reads, searches and builds the callsign database. A search strips the typed text to a key, picks
 * the smallest block among the key's character pairs, and scans that block's bytes for calls
 * containing the key. One block is enough because a call is stored under every pair it contains.
 * The builder must use the same pair numbering and 1-based positions as the reader.
 */
#include "refdata/master_data.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace refdata {

namespace {

constexpr unsigned char kSeparator = 0;

// Pairs are numbered from 0, row by row: "AA" is 0, "AB" is 1 and "//" is 1368, which leaves entry
// 1369 to bound the last block.
int EntryNumber(int first, int second) { return (first - 1) * kScpCharacters + (second - 1); }

}  // namespace

int ScpCharacterIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  if (c >= '0' && c <= '9') return c - '0' + 27;
  if (c == '/') return 37;
  return 0;
}

MasterDataIndex ParseMasterDataIndex(std::string_view head, long long fileSize) {
  MasterDataIndex index;
  index.fileSize = fileSize;
  index.starts.assign(kScpIndexEntries, 0);
  // Only the low three bytes of an entry are used, so the test asks for three bytes, not four.
  for (size_t e = 0; e < static_cast<size_t>(kScpIndexEntries) && e * 4 + 3 <= head.size(); ++e) {
    const auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(head[e * 4 + i])); };
    index.starts[e] = b(0) + 256 * b(1) + 65536 * b(2);
  }
  return index;
}

ScpBlock MasterDataBlock(const MasterDataIndex& index, int first, int second) {
  ScpBlock block;
  if (first < 1 || first > kScpCharacters || second < 1 || second > kScpCharacters) return block;
  if (index.starts.size() < static_cast<size_t>(kScpIndexEntries)) return block;
  const int e = EntryNumber(first, second);
  const long long start = index.starts[static_cast<size_t>(e)];
  const long long next = index.starts[static_cast<size_t>(e + 1)];
  // A block begins inside the file; one whose next start is not after its
  // start holds nothing.
  if (start < 1 || start > index.fileSize || next <= start) return block;
  // `size` is one more than the bytes between the two starts and serves for comparing blocks;
  // `length` is what can be read. Starts 5481 and 5490 give size 10, offset 5480 and, if the file
  // reaches that far, length 9.
  block.size = next - start + 1;
  block.offset = start - 1;
  block.length = std::min(next - 1, index.fileSize) - start + 1;
  return block;
}

std::string ScpDatabaseKey(std::string_view enteredCall) {
  std::string_view k = enteredCall;
  // The order matters: "*?AB?*" becomes "AB", but in "?*AB" the star is not yet at the front when
  // stars are removed, so "*AB" remains.
  for (char strip : {'*', '?'}) {
    while (!k.empty() && k.front() == strip) k.remove_prefix(1);
    while (!k.empty() && k.back() == strip) k.remove_suffix(1);
  }
  return std::string(k);
}

ScpBlock ChooseScpBlock(const MasterDataIndex& index, std::string_view key) {
  ScpBlock best;
  bool found = false;
  const size_t n = std::min<size_t>(key.size(), 6);
  for (size_t i = 0; i + 1 < n; ++i) {
    const int a = ScpCharacterIndex(key[i]);
    const int b = ScpCharacterIndex(key[i + 1]);
    if (a == 0 || b == 0) continue;
    const ScpBlock block = MasterDataBlock(index, a, b);
    // An empty block has size 0 and so wins, which ends the search early: if no call contains one
    // of the key's pairs, none contains the key.
    if (!found || block.size <= best.size) best = block;
    found = true;
  }
  return best;
}

std::vector<std::string> ScanScpBlock(std::string_view block, std::string_view key, size_t limit) {
  std::vector<std::string> out;
  size_t end = block.size();  // one past the last character of the call being collected
  // Going backwards, a call is complete when its separator is reached, so bytes before the block's
  // first separator are not reported. The later of two calls comes out first.
  for (size_t i = block.size(); i-- > 0 && out.size() < limit;) {
    if (static_cast<unsigned char>(block[i]) >= 10) continue;
    const std::string_view call = block.substr(i + 1, end - i - 1);
    end = i;
    if (call.empty() || call.size() > static_cast<size_t>(kScpCallLength)) continue;
    std::string padded(call);
    padded.resize(kScpCallLength, ' ');
    if (!key.empty() && padded.find(key) != std::string::npos) out.push_back(std::move(padded));
  }
  return out;
}

std::vector<std::string> ParseScpCallList(std::string_view text) {
  std::vector<std::string> calls;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string line;
    for (size_t i = at; i < end; ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      // Dropping all white space also removes the carriage return of a CRLF line and lets an
      // indented "#" still mark a comment.
      if (!std::isspace(c)) line += static_cast<char>(std::toupper(c));
    }
    at = end + 1;
    if (!line.empty() && line[0] != '#') calls.push_back(std::move(line));
  }
  return calls;
}

std::string BuildMasterData(const std::vector<std::string>& calls) {
  std::vector<std::string> blocks(static_cast<size_t>(kScpIndexEntries - 1));
  for (const std::string& call : calls) {
    if (call.empty() || call.size() > static_cast<size_t>(kScpCallLength)) continue;
    if (!std::all_of(call.begin(), call.end(), [](char c) { return ScpCharacterIndex(c) != 0; })) continue;
    // The set keeps a repeated pair from storing the call twice in one block: "AAA1" has "AA"
    // twice but goes into that block once. A one-character call has no pair and is stored nowhere.
    std::set<int> pairs;
    for (size_t i = 0; i + 1 < call.size(); ++i)
      pairs.insert(EntryNumber(ScpCharacterIndex(call[i]), ScpCharacterIndex(call[i + 1])));
    for (int e : pairs) {
      std::string& b = blocks[static_cast<size_t>(e)];
      b += static_cast<char>(kSeparator);
      b += call;
    }
  }
  std::string out(static_cast<size_t>(kScpIndexBytes), '\0');
  // Positions are 1-based, so the first block starts at 5481, right after the 5480 index bytes.
  long long position = kScpIndexBytes + 1;
  auto putEntry = [&](size_t e, long long value) {
    out[e * 4] = static_cast<char>(value & 0xFF);
    out[e * 4 + 1] = static_cast<char>((value >> 8) & 0xFF);
    out[e * 4 + 2] = static_cast<char>((value >> 16) & 0xFF);
  };
  for (size_t e = 0; e < blocks.size(); ++e) {
    // A pair without calls gets the same position as the next one, which MasterDataBlock reads as
    // empty.
    putEntry(e, position);
    position += static_cast<long long>(blocks[e].size());
  }
  // The closing entry is one past the last byte of the file; without it the last block would have
  // no end.
  putEntry(blocks.size(), position);
  for (const std::string& b : blocks) out += b;
  return out;
}

}  // namespace refdata
