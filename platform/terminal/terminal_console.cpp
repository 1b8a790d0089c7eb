#include "platform/terminal/terminal_console.h"

#include "platform/ports/line_safety.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <strings.h>

#include "platform/terminal/codepage.h"
#include "platform/terminal/key_decoder.h"

namespace platform {

namespace {

// A key sequence is complete when no byte follows within this time; anything
// longer makes Esc sluggish for the operator.
constexpr int kEscapeDelayMs = 25;

constexpr char kKeyboardQuery[] = "\x1b[?u\x1b[c";
constexpr char kKeyboardPop[] = "\x1b[<u";

// A signal handler can reach nothing but file-wide state: what it needs to
// give the terminal back lives here, set up once the terminal is taken over.
struct SignalRestore {
  std::atomic<bool> armed{false};
  int inFd = STDIN_FILENO;
  int outFd = STDOUT_FILENO;
  termios original{};
  char reset[256] = {};
  size_t resetLength = 0;
};
SignalRestore gRestore;
volatile sig_atomic_t gWindowChanged = 0;

constexpr int kFatalSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGFPE, SIGSEGV, SIGBUS, SIGTERM};
constexpr size_t kFatalSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

void OnWindowChange(int) { gWindowChanged = 1; }

void OnFatalSignal(int sig) {
  // A crash must not leave a transmitter keyed.
  DropKeyAndPttLines();
  if (gRestore.armed.exchange(false)) {
    ssize_t ignored = write(gRestore.outFd, gRestore.reset, gRestore.resetLength);
    (void)ignored;
    tcsetattr(gRestore.inFd, TCSANOW, &gRestore.original);
  }
  // The handler was reset to the default on entry: the signal now does what
  // it would have done.
  raise(sig);
}

void AppendReset(const char* value) {
  size_t length = std::strlen(value);
  if (gRestore.resetLength + length >= sizeof(gRestore.reset)) return;
  std::memcpy(gRestore.reset + gRestore.resetLength, value, length);
  gRestore.resetLength += length;
}

void AppendCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  AppendReset(value);
}

bool LocaleIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

// ncursesw draws Unicode only under a UTF-8 locale; when the environment
// names none (or one that is not installed), a UTF-8 one is chosen here. Only
// the character type is touched, so numbers keep the "C" form everywhere.
void EnsureUtf8Locale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && LocaleIsUtf8()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8"})
    if (std::setlocale(LC_CTYPE, name) != nullptr && LocaleIsUtf8()) return;
}

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

CellStyle StyleForAttribute(uint8_t attr, int colours, int pairs) {
  const int fg = attr & 15, bg = (attr >> 4) & 15;
  CellStyle s;
  if (colours >= 16 && pairs >= 256) {
    s.pairFg = AnsiColour(fg);
    s.pairBg = AnsiColour(bg);
    s.pair = pairs > 256 ? 1 + s.pairFg + 16 * s.pairBg : (s.pairFg ^ 7) + 16 * s.pairBg;
    return s;
  }
  s.bold = (fg & 8) != 0;
  if (colours >= 8 && pairs >= 64) {
    s.pairFg = AnsiColour(fg & 7);
    s.pairBg = AnsiColour(bg & 7);
    s.pair = pairs > 64 ? 1 + s.pairFg + 8 * s.pairBg : (s.pairFg ^ 7) + 8 * s.pairBg;
  }
  return s;
}

std::string WindowSizeRequest(int rows, int cols) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(cols) + "t";
}

std::vector<std::string> TooSmallNotice(int needRows, int needCols, int haveRows, int haveCols) {
  return {
      "The window is too small.",
      "It needs " + std::to_string(needCols) + " columns and " + std::to_string(needRows) + " lines;",
      "it has " + std::to_string(haveCols) + " columns and " + std::to_string(haveRows) + " lines.",
      "Please make the window larger:",
      "the screen comes back as soon as it fits.",
  };
}

struct TerminalConsoleBackend::Impl {
  SCREEN* screen = nullptr;
  bool active = false;
  int inFd = STDIN_FILENO;
  int outFd = STDOUT_FILENO;
  termios original{};
  struct sigaction oldFatal[kFatalSignalCount] = {};
  struct sigaction oldWinch = {};
  bool signalsInstalled = false;

  int colours = 0;
  int pairs = 0;
  std::vector<bool> pairReady;
  bool virtualConsole = false;  // the Linux console, whose LEDs can be read
  TerminalOptions options;
  bool keyboardProtocol = false;  // the keyboard-protocol flags are pushed

  KeyDecoder decoder;
  int codePage = 437;

  Page shown;  // what the terminal shows, cell by cell
  bool fullRedraw = true;
  Page latest;  // the page last presented by the program
  CursorState latestCursor;
  bool havePage = false;
  int shownCursorMode = -1;

  int needRows = 25;
  int needCols = 80;
  int termRows = 0;
  int termCols = 0;
  bool tooSmall = false;

  void start();
  void askForKeyboardProtocol();
  void stop();
  void installSignals();
  void armSignalRestore();
  void restoreSignals();

  void readTerminalSize();
  void checkSize();
  void watchWindow();
  void showNotice();
  void draw();
  void drawCell(int row, int col, const Cell& cell);
  void setCursorMode(int mode);

  void pump();
  bool readInput(int timeoutMs);
  uint32_t ledState();
};

void TerminalConsoleBackend::Impl::start() {
  if (!isatty(inFd) || !isatty(outFd)) throw TerminalUnavailable("standard input and output must be a terminal");
  EnsureUtf8Locale();
  tcgetattr(inFd, &original);

  // Before ncurses starts, so that it leaves these signals to us: its own
  // handlers would end the program from inside a signal handler.
  installSignals();

  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    restoreSignals();
    const char* term = getenv("TERM");
    throw TerminalUnavailable(std::string("the terminal type \"") + (term ? term : "") + "\" is not known");
  }
  set_term(screen);
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);

  // Raw bytes as typed: CR stays CR (Enter) and LF stays LF (Ctrl+Enter),
  // and no key becomes a signal or flow control.
  termios t{};
  tcgetattr(inFd, &t);
  t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP | BRKINT | PARMRK);
  t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(inFd, TCSANOW, &t);
  def_prog_mode();

  if (has_colors()) {
    start_color();
    colours = COLORS;
    pairs = COLOR_PAIRS;
    pairReady.assign(static_cast<size_t>(std::min(pairs, 258)), false);
  }
  char leds = 0;
  virtualConsole = ioctl(inFd, KDGKBLED, &leds) == 0;

  armSignalRestore();
  active = true;
  erase();
  refresh();
  readTerminalSize();
  // On the alternate screen now: a terminal keeps the flags of each screen
  // apart, and the ones pushed here go when the program leaves it.
  askForKeyboardProtocol();
}

void TerminalConsoleBackend::Impl::askForKeyboardProtocol() {
  if (virtualConsole) return;
  WriteAll(outFd, kKeyboardQuery);
  using SteadyClock = std::chrono::steady_clock;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(options.replyWaitMs);
  bool speaksIt = false;
  for (;;) {
    // Keys typed meanwhile stay in the decoder for the program.
    KeyDecoder::TerminalReplies replies = decoder.takeReplies();
    if (replies.keyboardFlags) speaksIt = true;
    if (replies.deviceAttributes) break;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0) break;
    readInput(static_cast<int>(left));
  }
  if (!speaksIt) return;
  // The fatal-signal path learns of the pop before the push goes out: a
  // terminal left with the flags would send the shell escape codes for keys.
  keyboardProtocol = true;
  armSignalRestore();
  WriteAll(outFd, "\x1b[>" + std::to_string(kKeyboardProtocolFlags) + "u");
}

void TerminalConsoleBackend::Impl::installSignals() {
  struct sigaction winch = {};
  winch.sa_handler = OnWindowChange;
  sigemptyset(&winch.sa_mask);
  sigaction(SIGWINCH, &winch, &oldWinch);

  struct sigaction fatal = {};
  fatal.sa_handler = OnFatalSignal;
  fatal.sa_flags = SA_RESETHAND;
  sigemptyset(&fatal.sa_mask);
  for (size_t i = 0; i < kFatalSignalCount; ++i) sigaction(kFatalSignals[i], &fatal, &oldFatal[i]);
  signalsInstalled = true;
}

void TerminalConsoleBackend::Impl::armSignalRestore() {
  gRestore.armed = false;
  gRestore.inFd = inFd;
  gRestore.outFd = outFd;
  gRestore.original = original;
  gRestore.resetLength = 0;
  AppendCapability("sgr0");
  AppendCapability("cnorm");
  // Before leaving the alternate screen, whose flags they are.
  if (keyboardProtocol) AppendReset(kKeyboardPop);
  char* rmcup = tigetstr(const_cast<char*>("rmcup"));
  if (rmcup != nullptr && rmcup != reinterpret_cast<char*>(-1)) {
    AppendCapability("rmcup");
  } else if (gRestore.resetLength + 2 < sizeof(gRestore.reset)) {
    // No alternate screen to leave: at least start the shell on a new line.
    std::memcpy(gRestore.reset + gRestore.resetLength, "\r\n", 2);
    gRestore.resetLength += 2;
  }
  gRestore.armed = true;
}

void TerminalConsoleBackend::Impl::restoreSignals() {
  gRestore.armed = false;
  if (!signalsInstalled) return;
  for (size_t i = 0; i < kFatalSignalCount; ++i) sigaction(kFatalSignals[i], &oldFatal[i], nullptr);
  sigaction(SIGWINCH, &oldWinch, nullptr);
  signalsInstalled = false;
}

void TerminalConsoleBackend::Impl::stop() {
  if (!active) return;
  active = false;
  curs_set(1);
  if (keyboardProtocol) {
    WriteAll(outFd, kKeyboardPop);
    keyboardProtocol = false;
  }
  endwin();
  delscreen(screen);
  screen = nullptr;
  tcsetattr(inFd, TCSANOW, &original);
  restoreSignals();
}

void TerminalConsoleBackend::Impl::readTerminalSize() {
  winsize ws{};
  int rows = LINES, cols = COLS;
  if (ioctl(outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  if (rows != LINES || cols != COLS) resize_term(rows, cols);
  if (rows != termRows || cols != termCols) fullRedraw = true;
  termRows = rows;
  termCols = cols;
}

void TerminalConsoleBackend::Impl::checkSize() {
  readTerminalSize();
  bool small = termRows < needRows || termCols < needCols;
  if (small) {
    // Terminals that honour the request grow and report it as a window
    // change, which brings the screen back.
    WriteAll(outFd, WindowSizeRequest(needRows, needCols));
    tooSmall = true;
    showNotice();
    return;
  }
  if (tooSmall) {
    tooSmall = false;
    fullRedraw = true;
    if (havePage) draw();
  }
}

void TerminalConsoleBackend::Impl::watchWindow() {
  if (gWindowChanged == 0) return;
  gWindowChanged = 0;
  checkSize();
}

void TerminalConsoleBackend::Impl::showNotice() {
  erase();
  attrset(A_NORMAL);
  auto lines = TooSmallNotice(needRows, needCols, termRows, termCols);
  for (size_t i = 0; i < lines.size() && static_cast<int>(i) < termRows; ++i)
    mvaddnstr(static_cast<int>(i), 0, lines[i].c_str(), termCols);
  setCursorMode(0);
  refresh();
  fullRedraw = true;
}

void TerminalConsoleBackend::Impl::setCursorMode(int mode) {
  if (mode == shownCursorMode) return;
  curs_set(mode);
  shownCursorMode = mode;
}

void TerminalConsoleBackend::Impl::drawCell(int row, int col, const Cell& cell) {
  CellStyle s = StyleForAttribute(cell.attr, colours, pairs);
  if (s.pair > 0 && static_cast<size_t>(s.pair) < pairReady.size() && !pairReady[static_cast<size_t>(s.pair)]) {
    init_pair(static_cast<short>(s.pair), static_cast<short>(s.pairFg), static_cast<short>(s.pairBg));
    pairReady[static_cast<size_t>(s.pair)] = true;
  }
  attr_t a = s.bold ? A_BOLD : A_NORMAL;
  if (colours == 0 && (cell.attr & 0x70) != 0) a |= A_REVERSE;
  wchar_t text[2] = {static_cast<wchar_t>(ByteToUnicode(codePage, cell.ch)), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, a, static_cast<short>(s.pair), nullptr);
  mvadd_wch(row, col, &cc);
}

void TerminalConsoleBackend::Impl::draw() {
  const Page& page = latest;
  bool changed = false;
  if (fullRedraw || shown.rows != page.rows || shown.cols != page.cols) {
    erase();
    shown = page;
    for (int r = 0; r < page.rows; ++r)
      for (int c = 0; c < page.cols; ++c) drawCell(r, c, page.at(r, c));
    fullRedraw = false;
    changed = true;
  } else {
    for (int r = 0; r < page.rows; ++r)
      for (int c = 0; c < page.cols; ++c) {
        const Cell& cell = page.at(r, c);
        if (cell == shown.at(r, c)) continue;
        drawCell(r, c, cell);
        shown.at(r, c) = cell;
        changed = true;
      }
  }
  int mode = latestCursor.visible ? (latestCursor.sizePercent > 50 ? 2 : 1) : 0;
  if (mode != shownCursorMode) changed = true;
  setCursorMode(mode);
  int curRow = -1, curCol = -1;
  getyx(stdscr, curRow, curCol);
  if (curRow != latestCursor.row || curCol != latestCursor.col) changed = true;
  move(latestCursor.row, latestCursor.col);
  if (changed) refresh();
}

uint32_t TerminalConsoleBackend::Impl::ledState() {
  if (!virtualConsole) return 0;
  char flags = 0;
  if (ioctl(inFd, KDGKBLED, &flags) != 0) return 0;
  uint32_t state = 0;
  if (flags & K_CAPSLOCK) state |= kCapsLock;
  if (flags & K_NUMLOCK) state |= kNumLock;
  if (flags & K_SCROLLLOCK) state |= kScrollLock;
  return state;
}

bool TerminalConsoleBackend::Impl::readInput(int timeoutMs) {
  using SteadyClock = std::chrono::steady_clock;
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count());
    pollfd p{inFd, POLLIN, 0};
    int n = poll(&p, 1, std::max(left, 0));
    if (n < 0 && errno == EINTR) {
      if (left > 0) continue;
      return false;
    }
    if (n <= 0) return false;
    char buf[512];
    ssize_t got = read(inFd, buf, sizeof buf);
    if (got > 0) {
      decoder.feed(std::string_view(buf, static_cast<size_t>(got)));
      return true;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // The terminal is gone: end as a hang-up ends a program, terminal first;
    // where hang-ups are ignored, end all the same rather than wait for keys
    // that can never come.
    raise(SIGHUP);
    throw TerminalUnavailable("the terminal has gone");
  }
}

void TerminalConsoleBackend::Impl::pump() {
  watchWindow();
  while (readInput(0)) {
  }
  while (decoder.waitingForMore())
    if (!readInput(kEscapeDelayMs)) decoder.escapeDelayPassed();
}

TerminalConsoleBackend::TerminalConsoleBackend(TerminalOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  impl_->start();
}

bool TerminalConsoleBackend::keyboardProtocol() const { return impl_->keyboardProtocol; }

TerminalConsoleBackend::~TerminalConsoleBackend() { restore(); }

void TerminalConsoleBackend::restore() { impl_->stop(); }

void TerminalConsoleBackend::present(const Page& page, const CursorState& cursor) {
  if (!impl_->active) return;
  impl_->watchWindow();
  impl_->latest = page;
  impl_->latestCursor = cursor;
  impl_->havePage = true;
  if (!impl_->tooSmall) impl_->draw();
}

std::optional<KeyEvent> TerminalConsoleBackend::peekKey() {
  if (!impl_->active) return std::nullopt;
  impl_->pump();
  // Keys typed while the notice hides the screen wait in the decoder: the
  // operator cannot see what they would do.
  if (impl_->tooSmall) return std::nullopt;
  auto e = impl_->decoder.peek();
  if (e) e->controlKeyState |= impl_->ledState();
  return e;
}

bool TerminalConsoleBackend::waitForInput(int64_t ms) {
  if (!impl_->active) return false;
  impl_->pump();
  if (impl_->decoder.peek()) return true;
  impl_->readInput(static_cast<int>(std::min<int64_t>(ms, 60000)));
  return true;
}

std::optional<KeyEvent> TerminalConsoleBackend::readKey() {
  if (!impl_->active) return std::nullopt;
  impl_->pump();
  auto e = impl_->decoder.take();
  if (e) e->controlKeyState |= impl_->ledState();
  return e;
}

void TerminalConsoleBackend::flushInput() {
  if (!impl_->active) return;
  impl_->pump();
  impl_->decoder.clear();
}

// What the logger watches is a change: a terminal on the keyboard protocol
// tells of a press of Ctrl on its own only when it is released (before that
// it may still become Ctrl+PgUp), so the state seen flips once per tap. Other
// terminals send nothing for Ctrl on its own, and the state never changes.
bool TerminalConsoleBackend::ctrlDown() {
  if (!impl_->active || !impl_->keyboardProtocol) return false;
  impl_->pump();
  return (impl_->decoder.ctrlTaps() & 1) != 0;
}

bool TerminalConsoleBackend::capsLockOn() {
  if (!impl_->active) return false;
  if (impl_->virtualConsole) return (impl_->ledState() & kCapsLock) != 0;
  if (!impl_->keyboardProtocol) return false;
  impl_->pump();
  return impl_->decoder.capsLockReported();
}

void TerminalConsoleBackend::resized(int rows, int cols) {
  impl_->needRows = rows;
  impl_->needCols = cols;
  impl_->fullRedraw = true;
  if (impl_->active) impl_->checkSize();
}

void TerminalConsoleBackend::bell() {
  if (impl_->active) beep();
}

bool TerminalConsoleBackend::supportsCodePage(int codePage) const { return HasCodePage(codePage); }

void TerminalConsoleBackend::codePageChanged(int codePage) {
  impl_->codePage = codePage;
  impl_->decoder.setCodePage(codePage);
  impl_->fullRedraw = true;
}

}  // namespace platform
