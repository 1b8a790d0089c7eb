// Writes DXCC.CTY and CQWW.CTY with the checker's country-file builder from a
// published CTY.DAT (and, when given, the calls of a MASTER.SCP list, whose
// whole-call entries are kept first). The first line of each file names the
// source list.
//
//   qmt-country-files /usr/share/hamradio-files/cty.dat build/demo "CTY.DAT of 2023-05-02" [MASTER.SCP]
#include <cstdio>
#include <optional>
#include <string>

#include "checker/countries/country_builder.h"
#include "platform/files.h"

namespace {

bool Write(const std::string& dir, const char* name, const checker::BuiltCountryFile& built) {
  std::string path = dir + "/" + name;
  if (platform::WriteFileAtomic(path, built.text) != platform::FileResult::kOk) {
    std::fprintf(stderr, "qmt-country-files: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s: %d countries, %d prefixes (%d covered by a shorter one), %d of %d whole calls\n", name,
              built.countries, built.prefixes, built.prefixesDropped, built.wholeCalls, built.wholeCallsNeeded);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: qmt-country-files CTY.DAT OUTDIR NOTE [MASTER.SCP]\n");
    return 2;
  }
  std::optional<std::string> cty = platform::ReadWholeFile(argv[1]);
  if (!cty) {
    std::fprintf(stderr, "qmt-country-files: cannot read %s\n", argv[1]);
    return 1;
  }
  std::set<std::string> preferred;
  if (argc == 5) {
    if (std::optional<std::string> scp = platform::ReadWholeFile(argv[4])) preferred = checker::SuperCheckCalls(*scp);
  }
  checker::CtyParse parsed = checker::ParseCtyDat(*cty);
  if (!parsed.ok) {
    std::fprintf(stderr, "qmt-country-files: problem with %s\n", parsed.problem.c_str());
    return 1;
  }
  std::string note = std::string("# Built from ") + argv[3] + " by the checker's country-file builder.";
  checker::BuiltCountryFile dxcc =
      checker::BuildCountryFile(parsed.entries, false, preferred, checker::kLoggerCountryLimits, note);
  checker::BuiltCountryFile cqww =
      checker::BuildCountryFile(parsed.entries, true, preferred, checker::kCheckerCountryLimits, note);
  return Write(argv[2], "DXCC.CTY", dxcc) && Write(argv[2], "CQWW.CTY", cqww) ? 0 : 1;
}
