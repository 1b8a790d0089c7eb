#include "console/closing_texts.h"

#include "console/console_services.h"

namespace console {

namespace {

constexpr int kTitleLineColour = 11;
constexpr int kNotesColour = 15;
constexpr int kHelpColour = 7;
constexpr int kEnjoyedColour = 14;
constexpr int kPromptColour = 7;
constexpr const char* kCloseWindowPrompt = "Press any key to close this window.";

std::string EnjoyedLine(const Toolkit& tk) { return "If you enjoyed using " + BareEditionName(tk) + " in this contest"; }

// The screen is shown even when a key is already waiting.
void WaitUntilKeyAvailable(Toolkit& tk) {
  tk.con.present();
  while (!tk.con.peekKey()) tk.pause(10);
}

void ShowCloseWindowPrompt(Toolkit& tk) {
  tk.con.setCursorVisible(true);
  tk.color(kPromptColour, tk.deskColour);
  tk.printAt(25, 9, kCloseWindowPrompt);
}

}  // namespace

std::string BareEditionName(const Toolkit& tk) {
  const std::string& name = tk.edition.editionName;
  return !name.empty() && name.front() == ' ' ? name.substr(1) : name;
}

void DrawTitleLine(Toolkit& tk) {
  tk.color(kTitleLineColour, tk.window.windowColour);
  tk.printAt(22, 4, tk.edition.editionName + tk.edition.titleNotice);
}

void ShowSubmissionNotes(Toolkit& tk) {
  const EditionTexts& texts = tk.edition;
  const bool checker = tk.program == Program::kChecker;
  tk.color(kNotesColour, tk.deskColour);
  // The logger's shutdown has cleared the screen already.
  if (checker) {
    tk.con.clear(tk.con.attribute());
    tk.printAt(5, 9, "To submit your entry, rename your " + texts.contestName + ".LOG file to");
    tk.printAt(6, 9, "your own callsign, for example QQ9QQ.LOG - then email");
    tk.printAt(7, 9, std::string("it as an attached file") + ".");
  }
  tk.color(kHelpColour, tk.deskColour);
  tk.printAt(12, 9, texts.helpLine1);
  tk.printAt(13, 9, texts.helpLine2);
  tk.color(kNotesColour, tk.deskColour);
  if (!checker) tk.printAt(15, 18, "Use QMCHECK to create your Cabrillo log.");
  tk.color(kEnjoyedColour, tk.deskColour);
  tk.printAt(18, 18, EnjoyedLine(tk));
  tk.color(kNotesColour, tk.deskColour);
  tk.printAt(19, 15, texts.acknowledgment1);
  tk.printAt(22, 23, texts.acknowledgment2);
  ShowCloseWindowPrompt(tk);
  WaitUntilKeyAvailable(tk);
  tk.con.readKey();
}

void ShowClosingPrompt(Toolkit& tk) {
  tk.color(tk.deskColour, tk.deskColour);
  tk.con.clear(tk.con.attribute());
  tk.color(kEnjoyedColour, tk.deskColour);
  tk.printAt(18, 18, EnjoyedLine(tk));
  tk.printAt(19, 15, tk.edition.acknowledgment1);
  tk.pause(2000);
  ShowCloseWindowPrompt(tk);
  tk.con.flushInput();
  WaitUntilKeyAvailable(tk);
}

}  // namespace console
