// The console toolkit's share of a program's state: the console, clock and
// tones it draws and waits on, the screen origin, the colours and window
// values, the key-event values that field input and WaitForKey fill in, and
// the shared error number. Each program's state object owns one Toolkit and
// hands it to the toolkit routines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/edition_texts.h"
#include "console/field/field_args.h"
#include "console/field/field_input_state.h"
#include "console/settings.h"
#include "platform/clock.h"
#include "platform/terminal/console.h"
#include "platform/files.h"
#include "platform/sound/tones.h"

namespace console {

// The key-event values of the key being read (program-wide, shared by field
// input and WaitForKey).
struct KeyEventValues {
  int keyScanCode = 0;
  std::string keyText;  // one character, or NUL + the extended code
  int keyCharCode = 0;
  uint32_t controlKeyState = 0;
  bool shiftKeyDown = false;
  bool ctrlKeyDown = false;
  bool altKeyDown = false;
  bool numLockOn = false;
  bool capsLockOn = false;
  bool enhancedKey = false;
};

// The values a window frame is drawn with: the window's own placement and
// title, and the configured colours.
struct WindowDescriptor {
  std::string boxTitle;
  int boxTop = 1;
  int boxLeft = 1;
  int boxRows = 10;
  int boxCols = 44;
  int boxTextColour = 7;
  int titleColour = 14;
  int boxTitleBackColour = 1;
  int windowColour = 1;
  int boxBorderColour = 7;
};

// Which program runs the shared toolkit code: the checker never writes
// QM.INI and does not wait where the logger does.
enum class Program { kLogger, kChecker };

// The PRIORITY command's request and the process priority last applied
// (0 normal, 1 high).
struct PrioritySwitch {
  int toggleRequest = 0;
  int appliedPriority = 0;
};

struct Toolkit {
  Toolkit(platform::Console& console, platform::Clock& programClock, platform::Tones& programTones)
      : con(console), clock(programClock), tones(programTones) {}

  platform::Console& con;
  platform::Clock& clock;
  platform::Tones& tones;
  // Every write of the program goes through this backend; a test puts one
  // there that fails chosen writes.
  platform::FileBackend* fileBackend = &platform::SystemFileBackend();
  platform::FileBackend& files() const { return *fileBackend; }

  // Screen origin: both offsets equal the border width (0..3).
  int screenRowOffset = 0;
  int screenColOffset = 0;

  int deskColour = 0;  // QM_DESKCLR
  int logColour = 7;   // QM_LOGCLR
  int qsoEntryColour = 7;  // QM_QSOCLR
  // QM_WINCLR is window.windowColour and QM_TTLCLR window.titleColour.
  WindowDescriptor window;
  // QM_BORDER as configured; the origin follows it at start-up and after the
  // BORDER command only.
  int borderWidth = 1;
  int inputBackColour = 0;  // background of input fields

  Program program = Program::kLogger;

  // Every other configuration value and the F-key messages.
  Settings settings;

  // The callsign field's texts (the typed call, the text last shown, the
  // last call worked), cleared after each configuration save.
  std::string enteredCall;
  std::string prevCallText;
  std::string lastCall;

  int startupPhase = 0;  // 1 while the start-up forms run
  int esmOn = 0;
  bool keyboardModeActive = false;  // the CW keyboard mode waits for a key

  // The cursor that BeginScreenUpdate remembers for EndScreenUpdate (0-based).
  int savedCursorRow = 0;
  int savedCursorCol = 0;

  // The Ctrl state last seen between keys: -1 before the first look.
  int ctrlReference = -1;

  KeyEventValues key;
  std::string waitKeyCode;  // WaitForKey's result
  int inputErrorCode = 0;   // shared by field input and XXBOX

  // The lines of QM.MAP as read: first character typed, second delivered.
  std::vector<std::string> keyMapTable;

  int sidetoneHz = 690;
  double beepTicks = 0.6;

  // Which program this is, and what its title line and closing screens say.
  EditionTexts edition;

  // The Windows version the toolkit's rules test, and its name as
  // CentreConsoleWindow gives it.
  std::string windowsName;
  int windowsPlatformId = 2;
  int windowsMajorVersion = 5;
  int windowsMinorVersion = 1;

  // What a quit word at a start-up prompt does: the logger shuts down as END
  // does. Unset in a program that has no such shutdown.
  std::function<void()> shutDown;

  // The field variables of the logging screen's entry fields (the callsign
  // and the exchange), which its windows, its idle work and the typed-command
  // dispatcher read; and the program-wide values of field input.
  FieldArgs fieldArgs;
  FieldInputState fieldInput;

  // Stops the message the WinKey is sending: writes the single byte 10 to the
  // keyer channel. Unset while there is no WinKey.
  std::function<void()> winkeyClearBuffer;
  // Redraws the logger's log window (after a code-page change). Unset in a
  // program that has none.
  std::function<void()> drawLogWindow;

  PrioritySwitch priority;

  // Drawing in the BASIC manner: a current colour, a cursor, text at it.
  void color(int fg, int bg) { con.setAttribute(platform::MakeAttribute(fg, bg)); }
  // Cursor to a work-area position (1-based), the origin added.
  void locate(int row, int col) { con.setCursor(row + screenRowOffset - 1, col + screenColOffset - 1); }
  void print(std::string_view text) { con.write(text); }
  void printAt(int row, int col, std::string_view text) {
    locate(row, col);
    con.write(text);
  }
  // How long the callsign field may sleep between looks at the keyboard once
  // the text it returned last is processed: the logger sets it to the time
  // until its next due poll. The first five turns after a key stay 1 ms.
  int64_t idleWaitMs = 1;

  // Every pause shows what was drawn first.
  void pause(int64_t ms) {
    con.present();
    clock.sleepMs(ms);
  }
};

}  // namespace console
