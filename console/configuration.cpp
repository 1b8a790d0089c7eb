#include "console/configuration.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>
#include <utility>

#include "console/console_services.h"
#include "console/text_lines.h"

namespace console {

namespace {

enum class KeyKind {
  kText,          // any value left once the trailing blanks are removed
  kUpperText,     // likewise, stored upper-cased
  kAddressLine5,  // text, but cleared instead for contest types 2 and 5
  kChoice,        // one of `choices`, exactly
  kChoiceElse,    // the one text of `choices`, any other value the default
  kYesFlag,       // "Y" in any case gives 1, anything else 0
  kNever,         // never taken; the default is written back
  kNumber,        // the rounded leading number, inside one of `ranges`
  kReal,          // the leading number as it stands
  kCodePage,      // applied to the console at once
};

enum class WriteAs { kDecimal, kAsStored, kUpper, kYesNo, kIntegerPart, kFasterSpeed };

// An accepted interval of numbers; the default one is empty.
struct Range {
  long long low = 1;
  long long high = 0;
};

// Where a key's value lives: in the settings, or in the toolkit, which draws
// with the colours and the border.
template <typename T>
struct Ref {
  T& (*of)(Toolkit&) = nullptr;
  const T& (*in)(const Toolkit&) = nullptr;
  explicit constexpr operator bool() const { return of != nullptr; }
};

template <auto Member>
using MemberType = std::remove_cvref_t<decltype(std::declval<Toolkit&>().settings.*Member)>;

template <auto Member>
constexpr Ref<MemberType<Member>> InSettings{[](Toolkit& tk) -> auto& { return tk.settings.*Member; },
                                             [](const Toolkit& tk) -> const auto& { return tk.settings.*Member; }};
template <auto Member, size_t Index>
constexpr Ref<typename MemberType<Member>::value_type> InSettingsAt{
    [](Toolkit& tk) -> auto& { return (tk.settings.*Member)[Index]; },
    [](const Toolkit& tk) -> const auto& { return (tk.settings.*Member)[Index]; }};
template <auto Member>
constexpr Ref<int> InToolkit{[](Toolkit& tk) -> int& { return tk.*Member; },
                             [](const Toolkit& tk) -> const int& { return tk.*Member; }};
template <auto Member>
constexpr Ref<int> InWindow{[](Toolkit& tk) -> int& { return tk.window.*Member; },
                            [](const Toolkit& tk) -> const int& { return tk.window.*Member; }};

struct ConfigKey {
  std::string_view key;
  KeyKind kind;
  std::string_view textDefault = {};
  long long numberDefault = 0;
  Range ranges[3] = {};
  std::string_view choices = {};  // blank-separated
  WriteAs write = WriteAs::kDecimal;
  bool keptOnReload = false;
  std::string_view alias = {};  // read as this key too, never written
  // The most characters the value's field or record holds; a text is cut to
  // it when read (0: no field bounds it).
  size_t width = 0;
  Ref<int> number = {};
  Ref<std::string> text = {};
  Ref<double> real = {};
  // Turns the number read into the one tested (BORDER, BAND).
  long long (*adjust)(const Toolkit&, long long) = nullptr;
  void (*afterTake)(Toolkit&) = nullptr;
  void (*afterRead)(Toolkit&) = nullptr;
};

constexpr long long kInt16Max = std::numeric_limits<int16_t>::max();
constexpr long long kInt32Min = std::numeric_limits<int32_t>::min();
constexpr long long kInt32Max = std::numeric_limits<int32_t>::max();

constexpr std::string_view kBandTexts[] = {"10", "15", "20", "40", "80", "160"};

void RememberSpeed(Toolkit& tk) { tk.settings.wpmSaved = tk.settings.wpm; }
void CountdownFromPollTime(Toolkit& tk) { tk.settings.refreshCountdownStart = 15000 / tk.settings.pollTimeMs; }
void BandTextFromIndex(Toolkit& tk) {
  tk.settings.bandText = std::string(kBandTexts[tk.settings.bandIndex - 1]);
}
std::string Character(const std::string& text, size_t index) {
  return index < text.size() ? text.substr(index, 1) : std::string();
}
void SplitCwNumberOptions(Toolkit& tk) {
  const std::string& v = tk.settings.cwZeroOptions;
  tk.settings.cwNumber = {Character(v, 0), Character(v, 1), Character(v, 2), Character(v, 3), Character(v, 4)};
}
void ContinentOfOwnCall(Toolkit& tk) {
  if (tk.settings.continent.empty() && !tk.settings.ownContinent.empty())
    tk.settings.continent = tk.settings.ownContinent;
}
long long BorderOnOldWindows(const Toolkit& tk, long long width) {
  return tk.windowsMajorVersion < 5 && width < 1 ? 1 : width;
}
long long BandZeroIsTwentyMetres(const Toolkit&, long long band) { return band == 0 ? 3 : band; }

// In the order the file is written. Colours that a window frame would refuse
// are not accepted: windows draw their text in 7 or 15 on the window colour,
// and titles on background 7.
constexpr ConfigKey kConfigKeys[] = {
    {.key = "QM_CONTEST", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .width = 8, .text = InSettings<&Settings::qmContest>},
    {.key = "QMK_CONTEST", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .width = 8, .text = InSettings<&Settings::qmkContest>},
    {.key = "QMR_CONTEST", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .width = 8, .text = InSettings<&Settings::qmrContest>},
    {.key = "QMT_CONTEST", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .width = 8, .text = InSettings<&Settings::qmtContest>},
    {.key = "QMW_CONTEST", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .width = 8, .text = InSettings<&Settings::qmwContest>},
    {.key = "QMZ_CONTEST", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .width = 8, .text = InSettings<&Settings::qmzContest>},
    {.key = "QM_CALL", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .keptOnReload = true, .width = 12, .text = InSettings<&Settings::configCall>},
    {.key = "QM_NAME", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .keptOnReload = true, .width = 32, .text = InSettings<&Settings::operatorName>},
    {.key = "QM_ADD1", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .keptOnReload = true, .width = 25, .text = InSettingsAt<&Settings::addressLine, 0>},
    {.key = "QM_ADD2", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .keptOnReload = true, .width = 25, .text = InSettingsAt<&Settings::addressLine, 1>},
    {.key = "QM_ADD3", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .keptOnReload = true, .width = 25, .text = InSettingsAt<&Settings::addressLine, 2>},
    {.key = "QM_ADD4", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .keptOnReload = true, .width = 25, .text = InSettingsAt<&Settings::addressLine, 3>},
    {.key = "QM_ADD5", .kind = KeyKind::kAddressLine5, .write = WriteAs::kAsStored, .keptOnReload = true, .width = 25, .text = InSettingsAt<&Settings::addressLine, 4>},
    {.key = "QM_EMAIL", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .width = 45, .text = InSettings<&Settings::emailAddress>},
    {.key = "QM_CLUB", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .keptOnReload = true, .width = 40, .text = InSettings<&Settings::club>},
    {.key = "QM_LCTR", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .keptOnReload = true, .width = 6, .text = InSettings<&Settings::ownLocator>},
    {.key = "QM_CODEPAGE", .kind = KeyKind::kCodePage, .keptOnReload = true, .number = InSettings<&Settings::codePage>},
    {.key = "QM_WPM", .kind = KeyKind::kNumber, .numberDefault = 28, .ranges = {{10, 70}}, .write = WriteAs::kFasterSpeed, .number = InSettings<&Settings::wpm>, .afterTake = RememberSpeed},
    {.key = "QM_WEIGHT", .kind = KeyKind::kNumber, .numberDefault = 50, .ranges = {{30, 80}}, .number = InSettings<&Settings::keyerWeight>},
    {.key = "QM_CALWIN", .kind = KeyKind::kReal, .numberDefault = 2345, .write = WriteAs::kIntegerPart, .real = InSettings<&Settings::keyerCalibration>},
    {.key = "QM_KEYPORT1", .kind = KeyKind::kNumber, .ranges = {{0, 24}, {51, 54}}, .number = InSettings<&Settings::keyer1Port>},
    {.key = "QM_KEYPORT2", .kind = KeyKind::kNumber, .ranges = {{0, 24}, {51, 54}}, .number = InSettings<&Settings::keyer2Port>},
    {.key = "QM_WINKEY", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::winkeyEnabled>},
    {.key = "QM_WKBIT7", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettingsAt<&Settings::winkeyModeBits, 7>},
    {.key = "QM_WKBIT6", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettingsAt<&Settings::winkeyModeBits, 6>},
    {.key = "QM_WKBIT5", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettingsAt<&Settings::winkeyModeBits, 5>},
    {.key = "QM_WKBIT4", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettingsAt<&Settings::winkeyModeBits, 4>},
    {.key = "QM_WKBIT3", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettingsAt<&Settings::winkeyModeBits, 3>},
    {.key = "QM_WKBIT2", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettingsAt<&Settings::winkeyModeBits, 2>},
    {.key = "QM_WKBIT1", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettingsAt<&Settings::winkeyModeBits, 1>},
    {.key = "QM_WKBIT0", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettingsAt<&Settings::winkeyModeBits, 0>},
    {.key = "QM_WKCOMP", .kind = KeyKind::kNumber, .ranges = {{0, 250}}, .number = InSettings<&Settings::winkeyCompensation>},
    {.key = "QM_WKEXTN", .kind = KeyKind::kNumber, .ranges = {{0, 250}}, .number = InSettings<&Settings::winkeyExtension>},
    {.key = "QM_WKRATIO", .kind = KeyKind::kNumber, .numberDefault = 50, .ranges = {{40, 60}}, .number = InSettings<&Settings::winkeyRatio>},
    {.key = "QM_WKSWITCH", .kind = KeyKind::kNumber, .numberDefault = 40, .ranges = {{0, 0}, {10, 90}}, .number = InSettings<&Settings::winkeySwitchpoint>},
    {.key = "QM_WKFARNS", .kind = KeyKind::kNumber, .numberDefault = 12, .ranges = {{2, 29}}, .number = InSettings<&Settings::winkeyFarnsworth>},
    {.key = "QM_MINWPM", .kind = KeyKind::kNumber, .numberDefault = 15, .ranges = {{2, 99}}, .number = InSettings<&Settings::winkeyMinWpm>},
    {.key = "QM_WPMRANGE", .kind = KeyKind::kNumber, .numberDefault = 30, .ranges = {{1, 99}}, .number = InSettings<&Settings::winkeyWpmRange>},
    {.key = "QM_POTRANGE", .kind = KeyKind::kNumber, .numberDefault = 127, .ranges = {{127, 127}, {255, 255}}, .number = InSettings<&Settings::winkeyPotRange>},
    {.key = "QM_WKSPEED", .kind = KeyKind::kChoiceElse, .textDefault = "P", .choices = "K", .write = WriteAs::kAsStored, .text = InSettings<&Settings::winkeySpeedControl>},
    {.key = "QM_PTTON", .kind = KeyKind::kNumber, .numberDefault = 1, .ranges = {{0, 1}}, .number = InSettings<&Settings::pttEnabled>},
    {.key = "QM_PTTLEAD", .kind = KeyKind::kNumber, .numberDefault = 10, .ranges = {{0, 500}}, .number = InSettings<&Settings::pttLeadMs>},
    {.key = "QM_PTTTAIL", .kind = KeyKind::kNumber, .numberDefault = 10, .ranges = {{0, 500}}, .number = InSettings<&Settings::pttTailMs>},
    {.key = "QM_CQTIMER", .kind = KeyKind::kNumber, .ranges = {{0, 10}}, .number = InSettings<&Settings::cqRepeatSeconds>},
    {.key = "QM_RIGPORT1", .kind = KeyKind::kNumber, .ranges = {{0, 24}}, .number = InSettings<&Settings::rig1Port>},
    {.key = "QM_RIGPORT2", .kind = KeyKind::kNumber, .ranges = {{0, 24}}, .number = InSettings<&Settings::rig2Port>},
    {.key = "QM_RADIO1", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .width = 8, .text = InSettings<&Settings::radio1File>},
    {.key = "QM_RADIO2", .kind = KeyKind::kText, .write = WriteAs::kAsStored, .width = 8, .text = InSettings<&Settings::radio2File>},
    {.key = "QM_AUTOFILL", .kind = KeyKind::kNumber, .numberDefault = 1, .ranges = {{0, 1}}, .number = InSettings<&Settings::autoFill>},
    {.key = "QM_POLLTIME", .kind = KeyKind::kNumber, .numberDefault = 1000, .ranges = {{50, 1000}}, .number = InSettings<&Settings::pollTimeMs>, .afterTake = CountdownFromPollTime},
    {.key = "QM_LINKTIME", .kind = KeyKind::kNumber, .numberDefault = 500, .ranges = {{20, 1000}}, .number = InSettings<&Settings::rigLinkMs>},
    {.key = "QM_STEPFREQ", .kind = KeyKind::kNumber, .ranges = {{0, 1000}}, .number = InSettings<&Settings::stepFrequencyKhz>},
    {.key = "QM_DATABITS", .kind = KeyKind::kNumber, .numberDefault = 8, .ranges = {{7, 8}}, .number = InSettings<&Settings::rigDataBits>},
    {.key = "QM_STOPBIT1", .kind = KeyKind::kNumber, .numberDefault = 2, .ranges = {{1, 2}}, .alias = "QM_STOPBITS", .number = InSettings<&Settings::rig1StopBits>},
    {.key = "QM_STOPBIT2", .kind = KeyKind::kNumber, .numberDefault = 2, .ranges = {{1, 2}}, .number = InSettings<&Settings::rig2StopBits>},
    {.key = "QM_PARITY", .kind = KeyKind::kChoice, .textDefault = "N", .choices = "E O N", .write = WriteAs::kUpper, .text = InSettings<&Settings::rigParity>},
    {.key = "QM_SHARECOM", .kind = KeyKind::kYesFlag, .write = WriteAs::kYesNo, .number = InSettings<&Settings::portSharing>},
    {.key = "QM_TIMER", .kind = KeyKind::kNumber, .ranges = {{0, 10}}, .number = InSettings<&Settings::timerMinutes>},
    {.key = "QM_TIMERTYP", .kind = KeyKind::kChoice, .textDefault = "B", .choices = "M B BM", .write = WriteAs::kAsStored, .text = InSettings<&Settings::timerType>},
    {.key = "QM_SAMERST", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::sameRst>},
    {.key = "QM_FORCENUM", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::forceNumeric>},
    {.key = "QM_FORCEHQ", .kind = KeyKind::kNumber, .numberDefault = 1, .ranges = {{0, 1}}, .number = InSettings<&Settings::forceHq>},
    {.key = "QM_PRIORITY", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::priority>},
    {.key = "QM_BPS1", .kind = KeyKind::kNumber, .numberDefault = 4800, .ranges = {{kInt32Min, kInt32Max}}, .alias = "QM_BPS", .number = InSettings<&Settings::rig1Bps>},
    {.key = "QM_BPS2", .kind = KeyKind::kNumber, .numberDefault = 4800, .ranges = {{kInt32Min, kInt32Max}}, .number = InSettings<&Settings::rig2Bps>},
    {.key = "QM_SCP", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::scpEnabled>},
    {.key = "QM_MODE", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::insertMode>},
    {.key = "QM_AUTOINS", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::autoInsert>},
    {.key = "QM_LOGENTER", .kind = KeyKind::kChoice, .textDefault = "N", .choices = "N Y", .write = WriteAs::kUpper, .text = InSettings<&Settings::logOnEnter>},
    {.key = "QM_RSTS", .kind = KeyKind::kChoice, .textDefault = "Y", .choices = "N Y", .write = WriteAs::kUpper, .text = InSettings<&Settings::rstsLayout>},
    {.key = "QM_VRSTS", .kind = KeyKind::kNever, .textDefault = "N", .write = WriteAs::kUpper, .text = InSettings<&Settings::vhfRsts>},
    {.key = "QM_QTCCHAR", .kind = KeyKind::kChoice, .textDefault = "ENTER", .choices = "SPACE ENTER TAB", .write = WriteAs::kUpper, .text = InSettings<&Settings::qtcKey>},
    {.key = "QM_BEEP", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::dupeBeep>},
    {.key = "QM_AUDIT", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::auditText>},
    {.key = "QM_SIDETONE", .kind = KeyKind::kNumber, .ranges = {{0, 1}}, .number = InSettings<&Settings::sidetoneOn>},
    {.key = "QM_CWSTART", .kind = KeyKind::kNumber, .ranges = {{0, 0}, {3, kInt16Max}}, .number = InSettings<&Settings::cwStartPosition>},
    {.key = "QM_RUNRANGE", .kind = KeyKind::kNumber, .ranges = {{0, 10}}, .number = InSettings<&Settings::runRange>},
    {.key = "QM_CWZERO", .kind = KeyKind::kText, .textDefault = "019N0", .write = WriteAs::kUpper, .width = 5, .text = InSettings<&Settings::cwZeroOptions>, .afterTake = SplitCwNumberOptions},
    {.key = "QM_BORDER", .kind = KeyKind::kNumber, .numberDefault = 1, .ranges = {{0, 3}}, .number = InToolkit<&Toolkit::borderWidth>, .adjust = BorderOnOldWindows},
    {.key = "QM_DISTUNIT", .kind = KeyKind::kChoiceElse, .textDefault = "K", .choices = "M", .write = WriteAs::kUpper, .text = InSettings<&Settings::distanceUnit>},
    {.key = "QM_CONT", .kind = KeyKind::kChoice, .choices = "AF AN AS OC NA SA EU", .write = WriteAs::kUpper, .text = InSettings<&Settings::continent>, .afterRead = ContinentOfOwnCall},
    {.key = "QM_LOAD", .kind = KeyKind::kUpperText, .write = WriteAs::kUpper, .width = 8, .text = InSettings<&Settings::listFileName>},
    {.key = "QM_BAND", .kind = KeyKind::kNumber, .numberDefault = 5, .ranges = {{1, 6}}, .number = InSettings<&Settings::bandIndex>, .adjust = BandZeroIsTwentyMetres, .afterTake = BandTextFromIndex},
    {.key = "QM_WINCLR", .kind = KeyKind::kNumber, .numberDefault = 1, .ranges = {{0, 6}, {8, 14}}, .number = InWindow<&WindowDescriptor::windowColour>},
    {.key = "QM_DESKCLR", .kind = KeyKind::kNumber, .numberDefault = 3, .ranges = {{0, 15}}, .number = InToolkit<&Toolkit::deskColour>},
    {.key = "QM_LOGCLR", .kind = KeyKind::kNumber, .numberDefault = 14, .ranges = {{0, 15}}, .number = InToolkit<&Toolkit::logColour>},
    {.key = "QM_QSOCLR", .kind = KeyKind::kNumber, .numberDefault = 15, .ranges = {{0, 15}}, .number = InToolkit<&Toolkit::qsoEntryColour>},
    {.key = "QM_TTLCLR", .kind = KeyKind::kNumber, .numberDefault = 0, .ranges = {{0, 6}, {8, 15}}, .number = InWindow<&WindowDescriptor::titleColour>},
};
static_assert(std::size(kConfigKeys) == CONFIG_KEY_COUNT);

constexpr bool KeysFitTheirColumns() {
  for (const auto& k : kConfigKeys)
    if (k.key.size() > CONFIG_KEY_COLUMNS) return false;
  return true;
}
static_assert(KeysFitTheirColumns());

// The F-key message editor's field holds 54 characters.
constexpr size_t kFKeyMessageWidth = 54;

constexpr std::string_view kDefaultMessages[MAX_FKEY_MESSAGES] = {
    "TEST #R #R TEST", "#C #T #S#E", "TU #R#E", "#C #T #S#E", "#R", "#T #S#E", "?", "#T #P",
};

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Code-page text: no byte below 32 and no 127 (DEL); the bytes from 128 on
// are the code page's letters and signs.
bool IsPrintableText(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
  });
}

bool IsOneOf(std::string_view value, std::string_view choices) {
  while (!choices.empty()) {
    size_t blank = choices.find(' ');
    if (choices.substr(0, blank) == value) return true;
    if (blank == std::string_view::npos) break;
    choices.remove_prefix(blank + 1);
  }
  return false;
}

bool InRanges(const ConfigKey& row, double value) {
  for (const Range& r : row.ranges)
    if (value >= static_cast<double>(r.low) && value <= static_cast<double>(r.high)) return true;
  return false;
}

void SetDefault(Toolkit& tk, const ConfigKey& row) {
  if (row.text) row.text.of(tk) = std::string(row.textDefault);
  if (row.number) row.number.of(tk) = static_cast<int>(row.numberDefault);
  if (row.real) row.real.of(tk) = static_cast<double>(row.numberDefault);
}

void ApplyCodePage(Toolkit& tk, std::string_view value) {
  Settings& s = tk.settings;
  if (value.find_first_not_of(' ') != std::string_view::npos) {
    double n = std::nearbyint(LeadingNumber(value));
    // A number too large for the setting spoils the line.
    if (!(n >= -static_cast<double>(kInt16Max) - 1 && n <= static_cast<double>(kInt16Max))) return;
    s.codePage = static_cast<int>(n);
  }
  if (s.codePage == 0) s.codePage = 850;
  // The console may refuse the page; the start-up compares what it reports.
  tk.con.setCodePage(s.codePage);
}

void TakeValue(Toolkit& tk, const ConfigKey& row, std::string_view value, int contestType) {
  if (row.kind == KeyKind::kCodePage) {
    ApplyCodePage(tk, value);
    return;
  }
  if (row.kind == KeyKind::kAddressLine5 && (contestType == 2 || contestType == 5)) {
    row.text.of(tk).clear();
    return;
  }
  // An empty value keeps what is in memory, whatever the key.
  if (value.empty()) return;
  // Control bytes are refused as typed input refuses them; a text longer
  // than its field is cut, so it can neither spill over the screen nor into
  // the records it is copied to.
  if (row.text && !IsPrintableText(value)) return;
  if (row.width > 0 && value.size() > row.width) value = value.substr(0, row.width);
  bool taken = true;
  switch (row.kind) {
    case KeyKind::kText:
    case KeyKind::kAddressLine5: row.text.of(tk) = std::string(value); break;
    case KeyKind::kUpperText: row.text.of(tk) = Upper(value); break;
    case KeyKind::kChoice:
      taken = IsOneOf(value, row.choices);
      if (taken) row.text.of(tk) = std::string(value);
      break;
    case KeyKind::kChoiceElse:
      row.text.of(tk) = std::string(IsOneOf(value, row.choices) ? value : row.textDefault);
      break;
    case KeyKind::kYesFlag: row.number.of(tk) = Upper(value) == "Y" ? 1 : 0; break;
    case KeyKind::kNever: taken = false; break;
    case KeyKind::kNumber: {
      double n = std::nearbyint(LeadingNumber(value));
      if (row.adjust && std::fabs(n) < 1e15) n = static_cast<double>(row.adjust(tk, static_cast<long long>(n)));
      taken = InRanges(row, n);
      if (taken) row.number.of(tk) = static_cast<int>(n);
      break;
    }
    case KeyKind::kReal: {
      double n = LeadingNumber(value);
      taken = std::isfinite(n) && std::fabs(n) <= FLT_MAX;
      if (taken) row.real.of(tk) = n;
      break;
    }
    case KeyKind::kCodePage: break;
  }
  if (taken && row.afterTake) row.afterTake(tk);
}

const ConfigKey* FindKey(std::string_view key) {
  for (const auto& row : kConfigKeys)
    if (row.key == key || (!row.alias.empty() && row.alias == key)) return &row;
  return nullptr;
}

void ReadMessageLine(Settings& s, std::string_view line) {
  size_t eq = line.find('=');
  // The "=" must stand in column 4 to 6 and have text after it.
  if (eq == std::string_view::npos || eq + 1 > 6 || eq + 1 == line.size()) return;
  double n = std::nearbyint(LeadingNumber(line.substr(3, eq - 3)));
  if (!(n >= 1 && n <= MAX_FKEY_MESSAGES)) return;
  std::string_view text = line.substr(eq + 1);
  if (!IsPrintableText(text)) return;
  s.fkeyMessages[static_cast<size_t>(n) - 1] = std::string(text.substr(0, kFKeyMessageWidth));
}

void ReadKeyLine(Toolkit& tk, std::string_view line, int contestType) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos || eq + 1 == line.size()) return;
  const ConfigKey* row = FindKey(TrimTrailingBlanks(line.substr(0, eq)));
  if (row == nullptr) return;
  TakeValue(tk, *row, TrimTrailingBlanks(line.substr(eq + 1)), contestType);
  if (row->afterRead) row->afterRead(tk);
}

std::string FormatReal(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(value));
  return buf;
}

std::string WrittenValue(const Toolkit& tk, const ConfigKey& row) {
  switch (row.write) {
    case WriteAs::kDecimal: return std::to_string(row.number.in(tk));
    case WriteAs::kAsStored: return row.text.in(tk);
    case WriteAs::kUpper: return Upper(row.text.in(tk));
    case WriteAs::kYesNo: return row.number.in(tk) == 1 ? "Y" : "N";
    case WriteAs::kIntegerPart: return FormatReal(row.real.in(tk));
    case WriteAs::kFasterSpeed: return std::to_string(std::max(tk.settings.wpm, tk.settings.wpmSaved));
  }
  return {};
}

}  // namespace

double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i++] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, scale /= 10)
      value += (text[i] - '0') * scale;
  }
  return negative ? -value : value;
}

void SetConfigurationDefaults(Toolkit& tk) {
  for (const auto& row : kConfigKeys)
    if (!row.keptOnReload) SetDefault(tk, row);
  Settings& s = tk.settings;
  s.wpmSaved = s.wpm;
  BandTextFromIndex(tk);
  SplitCwNumberOptions(tk);
  for (int n = 0; n < MAX_FKEY_MESSAGES; ++n) s.fkeyMessages[static_cast<size_t>(n)] = std::string(kDefaultMessages[n]);
  s.onlineMode = 1;
  tk.window.boxTitleBackColour = 7;
}

void DerivePollAndLinkTimes(Settings& s) {
  s.pollTimeMs = 1000;
  s.rigLinkMs = 500;
  if (s.rig1Port > 0 && s.rig1Bps != 0) {
    int32_t b = s.rig1Bps;
    if (s.rig2Port > 0 && s.rig2Bps != 0 && s.rig2Bps < b) b = s.rig2Bps;
    struct Step {
      int32_t above;
      int pollMs, linkMs;
    };
    constexpr Step kSteps[] = {{4000, 400, 300}, {9000, 300, 240}, {19000, 200, 140}};
    for (const Step& step : kSteps) {
      if (b > step.above) {
        s.pollTimeMs = step.pollMs;
        s.rigLinkMs = step.linkMs;
      }
    }
  }
  s.refreshCountdownStart = 15000 / s.pollTimeMs;
}

void ApplyConfigurationText(Toolkit& tk, std::string_view text, int contestType) {
  Settings& s = tk.settings;
  for (std::string_view line : SplitTextLines(text)) {
    if (line.substr(0, 3) == "MSG")
      ReadMessageLine(s, line);
    else
      ReadKeyLine(tk, line, contestType);
    DerivePollAndLinkTimes(s);
  }
  // WinKey keys through its own port, never through the rig's.
  if (s.winkeyEnabled == 1) s.portSharing = 0;
  if (s.portSharing == 1) {
    s.keyerChannel = 16;
    s.rig1Channel = 16;
    s.rig2Channel = 18;
  } else {
    s.rig1Channel = 17;
  }
}

void LoadConfiguration(Toolkit& tk, const std::string& workDir, int contestType) {
  SetConfigurationDefaults(tk);
  std::optional<std::string> text;
  for (const char* name : {kConfigFileName, kConfigFallbackName}) {
    text = platform::ReadWholeFile(workDir + "/" + platform::ResolveFileName(workDir, name));
    if (text) break;
  }
  if (text) {
    ApplyConfigurationText(tk, *text, contestType);
    tk.pause(5);
  }
  Settings& s = tk.settings;
  // Worked out again on every load, so that a port removed takes effect.
  s.twoRadios = s.rig1Port > 0 && s.rig2Port > 0 ? 1 : 0;
  int activeKeyPort = s.activeRadio == 2 ? s.keyer2Port : s.keyer1Port;
  s.keyerUsable = activeKeyPort > 0 ? 1 : 0;
  tk.inputBackColour = tk.window.windowColour;
}

std::string FormatConfiguration(const Toolkit& tk) {
  std::string out;
  for (int n = 1; n <= MAX_FKEY_MESSAGES; ++n)
    out += "MSG" + std::to_string(n) + "=" + tk.settings.fkeyMessages[static_cast<size_t>(n) - 1] + "\r\n";
  for (const auto& row : kConfigKeys) {
    std::string line(row.key);
    line.resize(CONFIG_KEY_COLUMNS, ' ');
    out += line + "=" + WrittenValue(tk, row) + "\r\n";
  }
  return out;
}

bool SaveConfiguration(Toolkit& tk, const std::string& workDir, platform::RenameFunction renameStep) {
  if (tk.program == Program::kChecker) return true;
  tk.pause(5);
  std::string path = workDir + "/" + platform::ResolveFileName(workDir, kConfigFileName);
  platform::FileResult result = renameStep ? platform::WriteFileAtomic(path, FormatConfiguration(tk), renameStep)
                                           : platform::WriteFileAtomic(path, FormatConfiguration(tk), tk.files());
  tk.pause(5);
  if (result != platform::FileResult::kOk) {
    ResetMessageLine(tk);
    tk.print(kConfigSaveFailedText);
    tk.pause(2000);
  }
  tk.enteredCall.clear();
  tk.prevCallText.clear();
  tk.lastCall.clear();
  return result == platform::FileResult::kOk;
}

}  // namespace console
