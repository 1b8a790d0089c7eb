#include "console/box.h"

#include <cmath>

#include "console/basic_text.h"

namespace console {

namespace {

struct BoxArgs {
  const std::string& title;
  int startRow, startCol, rows, cols, titleColour, titleBack, textColour, back, border;
};

struct BoxTest {
  int code;
  const char* reason;
  bool (*fails)(const BoxArgs&);
};

bool BadColour(int c) { return c < 0 || c > 16; }

// The tests in the order they run; the first that fails decides. Codes 14 and
// 15 refuse a box too small to have an inside, which would draw with a
// negative width.
constexpr BoxTest kBoxTests[] = {
    {1, "Start Row invalid", [](const BoxArgs& a) { return a.startRow < 1 || a.startRow > 22; }},
    {2, "Start Column invalid", [](const BoxArgs& a) { return a.startCol < 1 || a.startCol > 78; }},
    {3, "Too many rows - too high", [](const BoxArgs& a) { return a.startRow + a.rows > 26; }},
    {4, "Too many columns - too wide", [](const BoxArgs& a) { return a.startCol + a.cols > 81; }},
    {5, "Title too wide", [](const BoxArgs& a) { return static_cast<int>(a.title.size()) > a.cols; }},
    {6, "Title colour invalid", [](const BoxArgs& a) { return BadColour(a.titleColour); }},
    {7, "Title background colour invalid", [](const BoxArgs& a) { return BadColour(a.titleBack); }},
    {8, "Title colour same as background", [](const BoxArgs& a) { return a.titleColour == a.titleBack; }},
    {9, "Text colour invalid", [](const BoxArgs& a) { return BadColour(a.textColour); }},
    {10, "Background colour invalid", [](const BoxArgs& a) { return BadColour(a.back); }},
    {11, "Text colour same as background", [](const BoxArgs& a) { return a.textColour == a.back; }},
    {12, "Border colour invalid", [](const BoxArgs& a) { return BadColour(a.border); }},
    {13, "Border colour same as background", [](const BoxArgs& a) { return a.border == a.back; }},
    {14, "Too few rows", [](const BoxArgs& a) { return a.rows < 2; }},
    {15, "Too few columns", [](const BoxArgs& a) { return a.cols < 2; }},
};

constexpr unsigned char kTopLeft = 201, kHorizontal = 205, kTopRight = 187, kVertical = 186, kBottomLeft = 200,
                        kBottomRight = 188;

}  // namespace

const char* BoxErrorReason(int code) {
  for (const auto& t : kBoxTests)
    if (t.code == code) return t.reason;
  return "";
}

int CheckBoxArguments(const std::string& title, int startRow, int startCol, int rows, int cols, int titleColour,
                      int titleBackColour, int textColour, int backColour, int borderColour) {
  BoxArgs a{title, startRow, startCol, rows, cols, titleColour, titleBackColour, textColour, backColour, borderColour};
  for (const auto& t : kBoxTests)
    if (t.fails(a)) return t.code;
  return 0;
}

void XXBOX(Toolkit& tk, const std::string& title, int startRow, int startCol, int rows, int cols, int titleColour,
           int titleBackColour, int textColour, int backColour, int borderColour) {
  tk.inputErrorCode = CheckBoxArguments(title, startRow, startCol, rows, cols, titleColour, titleBackColour,
                                        textColour, backColour, borderColour);
  if (tk.inputErrorCode != 0) {
    tk.color(7, 1);
    tk.printAt(25, 2, "XXBOX - Error" + JoinedNumber(tk.inputErrorCode));
    tk.pause(3000);
    tk.print(BoxErrorReason(tk.inputErrorCode));
    tk.con.present();
    return;
  }

  tk.color(borderColour, backColour);
  const int bottom = startRow + rows - 1;
  const size_t inner = static_cast<size_t>(cols - 2);
  const std::string horizontal(inner, static_cast<char>(kHorizontal));

  tk.printAt(startRow, startCol, std::string(1, static_cast<char>(kTopLeft)) + horizontal +
                                     std::string(1, static_cast<char>(kTopRight)));
  std::string bottomEdge = std::string(1, static_cast<char>(kBottomLeft)) + horizontal;
  // Nothing is written into the last cell of the screen.
  if (!(tk.screenRowOffset == 0 && bottom == 25)) bottomEdge += static_cast<char>(kBottomRight);
  tk.printAt(bottom, startCol, bottomEdge);
  const std::string side(1, static_cast<char>(kVertical));
  const std::string middle = side + std::string(inner, ' ') + side;
  for (int row = startRow + 1; row < bottom; ++row) tk.printAt(row, startCol, middle);

  if (!title.empty()) {
    // Halves go to the even neighbour.
    double offset = std::nearbyint((cols - static_cast<double>(title.size())) / 2.0);
    tk.color(titleColour, titleBackColour);
    tk.printAt(startRow, startCol + static_cast<int>(offset), title);
  }
}

void DrawWindowFrame(Toolkit& tk) {
  const WindowDescriptor& w = tk.window;
  XXBOX(tk, w.boxTitle, w.boxTop, w.boxLeft, w.boxRows, w.boxCols, w.titleColour, w.boxTitleBackColour,
        w.boxTextColour, w.windowColour, w.boxBorderColour);
}

void DrawWindowFrame(Toolkit& tk, const WindowFrame& frame) {
  WindowDescriptor& w = tk.window;
  w.boxTitle = frame.title;
  w.boxTop = frame.top;
  w.boxLeft = frame.left;
  w.boxRows = frame.rows;
  w.boxCols = frame.cols;
  w.boxTextColour = frame.textColour;
  DrawWindowFrame(tk);
}

}  // namespace console
