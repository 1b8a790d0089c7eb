// What the title line and the closing screens say besides what depends on
// the program showing them (Toolkit::program): the edition name (" QMT" in the logger, " QM" in the
// checker, each with its leading blank), and the notice, help and
// acknowledgment texts, whose wording is this edition's own.
#pragma once

#include <string>

namespace console {

struct EditionTexts {
  std::string editionName = " QMT";
  // After the edition name on the title line.
  std::string titleNotice = " - contest logging for the ZQA contest; no warranty of any kind.";
  // Rows 12 and 13 of the submission notes.
  std::string helpLine1 = "Your log stays in the contest's .ALL file in this directory. Keep it and";
  std::string helpLine2 = "its .AUD audit trail until the results of the contest are published.";
  // The two parts of the acknowledgment: after "If you enjoyed using ..." and
  // lower down the screen.
  std::string acknowledgment1 = "please tell the contest committee. Thank you for taking part!";
  std::string acknowledgment2 = "73 and good luck in the next contest.";
  // The checker's contest name, which its submission notes name.
  std::string contestName;
};

}  // namespace console
