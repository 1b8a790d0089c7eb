#include "logger/startup/country_file_loader.h"

#include "console/basic_text.h"
#include "console/console_services.h"
#include "console/program_end.h"
#include "refdata/country_file.h"
#include "logger/logger_state.h"
#include "platform/files.h"
#include "logger/shared_names.h"

namespace logger {

std::string CountryFileNameFor(int contestType, const std::string& contestName) {
  if (contestType == 19) return "DXCC.CTY";
  if (contestType == 20) return "ZQA.CTY";
  if (contestType == 21 || contestType == 22) return platform::MakeFileName(contestName, "CTY").value_or("");
  return "";
}

void LoadCountryFile(LoggerState& state) {
  console::Toolkit& tk = state.tk;
  const std::string& name = state.countryFileName;
  std::optional<std::string> text;
  if (!name.empty()) text = platform::ReadWholeFile(state.workDir + "/" + platform::ResolveFileName(state.workDir, name));
  if (!text) {
    // A file that is there but cannot be read is not missing: the operator
    // looks for a different fault.
    const bool present = !name.empty() && platform::PathExists(state.workDir + "/" + platform::ResolveFileName(state.workDir, name));
    const std::string message =
        "The Country/Prefix reference file " + name + (present ? " cannot be read" : " is missing");
    tk.con.clear(tk.con.attribute());
    tk.printAt(12, 2, message);
    console::EndProgramWithError(tk, message, 5000);
  }

  tk.printAt(tk.window.boxTop + 5, tk.window.boxLeft + 47, "Reading " + name + " file");
  tk.pause(1000);

  CountryFileContents contents = ParseCountryFile(*text);
  for (const CountryFileNotice& notice : contents.notices) {
    switch (notice.kind) {
      case CountryFileNoticeKind::kProgress:
        tk.printAt(7, 70, std::to_string(notice.value) + "    ");
        tk.pause(50);
        break;
      case CountryFileNoticeKind::kLineError:
        console::PlayTone(tk, tk.sidetoneHz, tk.beepTicks);
        console::ShowMessage(tk, " Error in CTY file at line" + console::JoinedNumber(notice.value), 8000);
        console::ResetMessageLine(tk);
        break;
      case CountryFileNoticeKind::kPrefixLimit:
        console::ShowMessage(tk, " Prefix Limit" + std::to_string(notice.value) + "exceeded");
        break;
    }
  }

  state.countryTable = std::move(contents.countries);
  state.prefixTable = std::move(contents.prefixes);
  tk.printAt(7, 70, console::StandaloneNumber(state.countryTable.count));
  tk.printAt(8, 70, console::StandaloneNumber(state.prefixTable.prefixCount()));
  tk.pause(1000);
  tk.pause(50);
}

}  // namespace logger
