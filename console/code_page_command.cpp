#include "console/code_page_command.h"

#include "console/basic_text.h"
#include "console/console_services.h"
#include "console/field/field_input.h"

namespace console {

namespace {

int LeadingNumber(const std::string& text) {
  long long value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + (ch - '0');
    if (value > 99999) break;
  }
  return static_cast<int>(value);
}

}  // namespace

void ChangeCodePage(Toolkit& tk) {
  int& codePageSetting = tk.settings.codePage;
  int previous = codePageSetting;
  ResetMessageLine(tk);
  tk.print("Enter new Code Page");

  FieldRequest request;
  request.text = std::to_string(codePageSetting);
  request.mode = "I";
  request.minLen = 3;
  request.maxLen = 4;
  request.row = 25;
  request.col = 22;
  request.foreColour = tk.qsoEntryColour;
  request.backColour = tk.inputBackColour;
  int wanted = LeadingNumber(RunField(tk, request).text);
  if (wanted != codePageSetting) {
    codePageSetting = wanted;
    tk.con.setCodePage(wanted);
  }
  int shown = tk.con.codePage();
  if (shown != wanted) {
    ResetMessageLine(tk);
    tk.print("Invalid - code page is unchanged -" + JoinedNumber(shown));
    tk.pause(3000);
    codePageSetting = previous;
    return;
  }
  ResetMessageLine(tk);
  tk.print("Code Page" + StandaloneNumber(shown) + "now enabled");
  if (tk.drawLogWindow) tk.drawLogWindow();
  tk.pause(3000);
}

}  // namespace console
