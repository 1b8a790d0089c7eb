// The words the callsign field understands as commands: band shortcuts,
// abbreviations and the canonical command words. The recogniser turns a typed
// text (blanks removed, upper case) into the canonical word; what the word
// does is the dispatcher's business.
#pragma once

#include <string>
#include <string_view>

namespace console {

struct TypedWordRow {
  std::string_view typed;
  std::string_view word;
  bool prefix = false;  // compare only the first four characters
};

// Band and band-plus-mode shortcuts: a match is the band word, accepted at once.
inline constexpr TypedWordRow BandShortcutTable[] = {
    {"1M", "B160"},   {"18M", "B160"},   {"B18", "B160"},   {"B1", "B160"},   {"160M", "B160"},
    {"3M", "B80"},    {"35M", "B80"},    {"B35", "B80"},    {"B3", "B80"},    {"80M", "B80"},
    {"B7", "B40"},    {"7M", "B40"},     {"40M", "B40"},    {"B14", "B20"},   {"14M", "B20"},
    {"20M", "B20"},   {"B21", "B15"},    {"21M", "B15"},    {"15M", "B15"},   {"B28", "B10"},
    {"28M", "B10"},   {"10M", "B10"},    {"1S", "160S"},    {"18S", "160S"},  {"1C", "160C"},
    {"18C", "160C"},  {"3C", "80C"},     {"35C", "80C"},    {"3S", "80S"},    {"35S", "80S"},
    {"7C", "40C"},    {"7S", "40S"},     {"14C", "20C"},    {"14S", "20S"},   {"21C", "15C"},
    {"21S", "15S"},   {"28C", "10C"},    {"28S", "10S"},    {"50M", "B50"},   {"70M", "B70"},
    {"144M", "B144"}, {"432M", "B432"},  {"1296M", "B1296"}, {"2320M", "B2320"},
};

// Abbreviations and other spellings, tried in this order; each row sees the
// text as the rows before it left it.
inline constexpr TypedWordRow CommandAliasTable[] = {
    {"LT", "LINKTIME"},
    {"PT", "POLLTIME"},
    {"FD", "DUMP"},
    {"BACKUP", "DUMP"},
    {"FASTDUMP", "DUMP"},
    {"QT", "QTC"},
    {"CQT", "CQTIMER"},
    {"C", "CW"},
    {"S", "SSB"},
    {"ON", "ONLINE"},
    {"H", "HELP"},
    {"M", "MEMO"},
    {"T", "TUNE"},
    {"OP", "OPR"},
    {"L", "LOGONENTER"},
    {"AI", "AUTOINSERT"},
    {"AB", "ANYBAND"},
    {"1B", "1BAND"},
    {"2B", "2BAND"},
    {"3B", "3BAND"},
    {"4B", "4BAND"},
    {"5B", "5BAND"},
    {"6B", "6BAND"},
    {"SPEED", "WKSPEED"},
    {"POT", "WKSPEED"},
    {"REPEAT", "R"},
    {"LOG", "CABRILLO"},
    {"QMCHECK", "CABRILLO"},
    {"POLL", "POLLTIME"},
    {"REV", "SWAP"},
    {"REVERSE", "SWAP"},
    {"QTCC", "QTCCHAR"},
    {"CWTEST", "SIDETONE"},
    {"PTS", "POINTS"},
    {"DEL", "ZAP"},
    {"BOR", "BORDER"},
    {"CAL", "CALIBRATE"},
    {"FIN", "END"},
    {"QUIT", "END"},
    {"EXIT", "END"},
    {"WIN", "WINKEY"},
    {"OFF", "OFFLINE"},
    {"COLOR", "COLOUR"},
    {"SKED", "MEMO"},
    {"CONFIG", "RESET"},
    {"PORT", "PORTS"},
    {"SCP", "SUPER"},
    {"PTTDELAY", "PTTLEAD"},
    {"REAL", "ONLINE", true},
    {"POST", "OFFLINE", true},
    {"SHARE", "SHARECOM"},
    {"START", "CWSTART"},
    {"BANDMAP", "MAP"},
    {"INIT", "WKINIT"},
    {"FORCE", "FORCENUM"},
    {"RUN", "RUNRANGE"},
    {"ACWRANGE", "RUNRANGE"},
    {"ESMRANGE", "RUNRANGE"},
};

// The command words accepted as they stand.
inline constexpr std::string_view TypedCommandTable[] = {
    "QSY1",      "QSY2",     "QSY3",      "QSY4",      "QSY5",     "BEEP",     "OPERATOR",  "Q",
    "CW",        "HQ",       "RESCORE",   "CODEPAGE",  "CABRILLO", "TIMER",    "TIMERTYPE", "POLLTIME",
    "WEIGHT",    "LINKTIME", "DUMP",      "FORCENUM",  "FORCEHQ",  "ANYBAND",  "1BAND",     "2BAND",
    "3BAND",     "4BAND",    "5BAND",     "6BAND",     "RUNRANGE", "MAP",      "AUTOINSERT", "SHARECOM",
    "QTC",       "PRIORITY", "ZAP",       "POINTS",    "CQTIMER",  "R",        "R1",        "R2",
    "R3",        "R4",       "R5",        "R6",        "R7",       "R8",       "R9",        "R10",
    "STEP",      "SUPER",    "LINK",      "END",       "ONLINE",   "OFFLINE",  "COLOUR",    "SSB",
    "HELP",      "WRITE",    "RST",       "BPS",       "BPS1",     "BPS2",     "PARITY",    "PTTLEAD",
    "PTTTAIL",   "PTTON",    "PTTOFF",    "PRINT",     "OPR",      "CWZERO",   "BORDER",    "SIDETONE",
    "ESM",       "CWSTART",  "COMMA",     "RANDOM",    "MEMO",     "RESET",    "SETDUPE",   "STATUS",
    "AUTOFILL",  "LOCATOR",  "RATE",      "DATABITS",  "STOPBITS", "STOPBIT1", "STOPBIT2",  "CALIBRATE",
    "PORTS",     "LOGONENTER", "SHOW",    "SET160",    "WINKEY",   "WKSPEED",  "SWAP",      "IAMBICA",
    "IAMBICB",   "ULTIMATIC", "BUG",      "AUTOSPACE", "MINWPM",   "WPMRANGE", "POTRANGE",  "QSOTIME",
    "BANDTIME",  "BANDMODETIME", "WKINIT", "WKCOMP",   "WKEXTN",   "QTCCHAR",  "UNLOAD",    "LOAD",
    "NOAUDIT",   "AUDIT",
};

enum class TypedCommandOutcome {
  Accepted,   // a command word: the field is left with it as its text
  Tune,       // the word TUNE: the field is left with keyer action 15
  NotAWord,   // the callsign and number checks follow
};

struct TypedCommandResult {
  TypedCommandOutcome outcome = TypedCommandOutcome::NotAWord;
  std::string text;  // the text as the tables left it
};

TypedCommandResult RecogniseTypedCommand(std::string_view text);

}  // namespace console
