// Writes MASTER.DTA, the database of super check partial, from a call list
// in the MASTER.SCP form (one call a line, "#" lines are comments), such as
// the one Debian's hamradio-files ships.
//
//   qmt-master-dta /usr/share/hamradio-files/MASTER.SCP contests/MASTER.DTA
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "refdata/master_data.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qmt-master-dta MASTER.SCP MASTER.DTA\n");
    return 2;
  }
  const std::optional<std::string> text = platform::ReadWholeFile(argv[1]);
  if (!text) {
    std::fprintf(stderr, "qmt-master-dta: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::vector<std::string> calls = refdata::ParseScpCallList(*text);
  const std::string bytes = refdata::BuildMasterData(calls);
  // The index holds three-byte positions.
  if (bytes.size() >= (1u << 24)) {
    std::fprintf(stderr, "qmt-master-dta: too many calls for the index\n");
    return 1;
  }
  if (platform::WriteFileAtomic(argv[2], bytes) != platform::FileResult::kOk) {
    std::fprintf(stderr, "qmt-master-dta: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("%s: %zu calls, %zu bytes\n", argv[2], calls.size(), bytes.size());
  return 0;
}
