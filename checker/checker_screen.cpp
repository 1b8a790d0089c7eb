#include "checker/checker_screen.h"

#include <string>

#include "console/box.h"

namespace checker {

namespace {
constexpr int kMessageRow = 5;
constexpr int kMessageCol = 30;
constexpr int kMessageWidth = 48;
}  // namespace

void WindowLocate(CheckerState& state, int row, int col) {
  console::Toolkit& tk = state.tk;
  tk.locate(row + tk.window.boxTop, col + tk.window.boxLeft);
}

void WindowPrintAt(CheckerState& state, int row, int col, std::string_view text) {
  WindowLocate(state, row, col);
  state.tk.print(text);
}

void ClearMessageLine(CheckerState& state) {
  console::Toolkit& tk = state.tk;
  tk.color(14, tk.window.windowColour);
  WindowPrintAt(state, kMessageRow, kMessageCol, std::string(kMessageWidth, ' '));
  WindowLocate(state, kMessageRow, kMessageCol);
}

void ReportNoQsos(CheckerState& state) {
  ClearMessageLine(state);
  state.tk.print("No QSOs logged - Nothing to do");
  state.tk.pause(2000);
}

void DrawWindowFrame(CheckerState& state) {
  state.tk.window.boxTitleBackColour = 7;
  state.tk.window.boxBorderColour = 7;
  console::DrawWindowFrame(state.tk);
}

void Beep(CheckerState& state) { state.tk.tones.messageBeep(0); }

void ClearScreen(CheckerState& state, int fg, int bg) {
  state.tk.con.clear(platform::MakeAttribute(fg, bg));
  state.tk.color(fg, bg);
  state.tk.con.setCursor(0, 0);
}

}  // namespace checker
