#include "checker/checker_files.h"

#include <array>
#include <string_view>

namespace checker {

namespace {

struct Extension {
  std::string_view ext;
  std::string CheckerFileSet::*name;
};

constexpr std::array<Extension, 17> kExtensions = {{
    {".ALL", &CheckerFileSet::all}, {".VHF", &CheckerFileSet::vhf}, {".DMP", &CheckerFileSet::dmp},
    {".MMO", &CheckerFileSet::mmo}, {".ADI", &CheckerFileSet::adi}, {".AUD", &CheckerFileSet::aud},
    {".CSV", &CheckerFileSet::csv}, {".QTC", &CheckerFileSet::qtc}, {".OPR", &CheckerFileSet::opr},
    {".LOG", &CheckerFileSet::log}, {".DUP", &CheckerFileSet::dup}, {".OLD", &CheckerFileSet::old},
    {".SUM", &CheckerFileSet::sum}, {".RTE", &CheckerFileSet::rte}, {".MUL", &CheckerFileSet::mul},
    {".COV", &CheckerFileSet::cov}, {".PRT", &CheckerFileSet::prt},
}};

}  // namespace

CheckerFileSet BuildCheckerFileSet(const std::string& contestName) {
  CheckerFileSet set;
  set.contestName = contestName;
  for (const Extension& e : kExtensions) set.*(e.name) = contestName + std::string(e.ext);
  return set;
}

}  // namespace checker
