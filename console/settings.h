// The settings of QM.INI as the programs use them: one member per configuration
// key (the colours and the border width live in the Toolkit, which draws with
// them), the eight F-key messages, and the few values that the loader derives
// from the keys. The key table in configuration.cpp gives every key's default,
// accepted values and written form.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace console {

constexpr int MAX_FKEY_MESSAGES = 8;

// QM_CWZERO split into the options the keyer sends serial numbers with; each
// is one character, or empty when the stored text is shorter.
struct CwNumberOptions {
  std::string zeroChar;        // "0", "O" or "T" for a non-leading zero
  std::string oneChar;         // "1" or "A"
  std::string nineChar;        // "9" or "N"
  std::string suppressZeros;   // "Y" drops the leading-zero padding
  std::string paddingFactor;   // "0" to "5"
  bool operator==(const CwNumberOptions&) const = default;
};

struct Settings {
  // Default contest names, one per edition of the program family. QMT_CONTEST
  // is this logger's; QM_CONTEST the checker's; the others are only kept.
  std::string qmContest;   // QM_CONTEST
  std::string qmkContest;  // QMK_CONTEST
  std::string qmrContest;  // QMR_CONTEST
  std::string qmtContest;  // QMT_CONTEST
  std::string qmwContest;  // QMW_CONTEST
  std::string qmzContest;  // QMZ_CONTEST

  // Station data; kept when a later load finds no line for them.
  std::string configCall;                 // QM_CALL
  std::string operatorName;               // QM_NAME
  std::array<std::string, 5> addressLine;  // QM_ADD1 .. QM_ADD5
  std::string emailAddress;               // QM_EMAIL
  std::string club;                       // QM_CLUB
  std::string ownLocator;                 // QM_LCTR
  int codePage = 0;                       // QM_CODEPAGE

  // Own keyer.
  int wpm = 0;       // QM_WPM: the current speed
  int wpmSaved = 0;  // the speed the slow-speed toggle keeps beside it
  int keyerWeight = 0;            // QM_WEIGHT
  double keyerCalibration = 0;    // QM_CALWIN
  int keyer1Port = 0;             // QM_KEYPORT1: 0 none, 1-24 COM, 51-54 LPT
  int keyer2Port = 0;             // QM_KEYPORT2

  // WinKey.
  int winkeyEnabled = 0;                  // QM_WINKEY
  std::array<int, 8> winkeyModeBits{};    // QM_WKBIT0 .. QM_WKBIT7, index = bit
  int winkeyCompensation = 0;             // QM_WKCOMP
  int winkeyExtension = 0;                // QM_WKEXTN
  int winkeyRatio = 0;                    // QM_WKRATIO
  int winkeySwitchpoint = 0;              // QM_WKSWITCH
  int winkeyFarnsworth = 0;               // QM_WKFARNS
  int winkeyMinWpm = 0;                   // QM_MINWPM
  int winkeyWpmRange = 0;                 // QM_WPMRANGE
  int winkeyPotRange = 0;                 // QM_POTRANGE
  std::string winkeySpeedControl;         // QM_WKSPEED: "P" pot, "K" keyboard

  // PTT and CQ repeat.
  int pttEnabled = 0;       // QM_PTTON
  int pttLeadMs = 0;        // QM_PTTLEAD
  int pttTailMs = 0;        // QM_PTTTAIL
  int cqRepeatSeconds = 0;  // QM_CQTIMER

  // Rigs.
  int rig1Port = 0;          // QM_RIGPORT1: 0 no rig control, 1-24 COM
  int rig2Port = 0;          // QM_RIGPORT2
  std::string radio1File;    // QM_RADIO1: the model, naming its parameter file
  std::string radio2File;    // QM_RADIO2
  int autoFill = 0;          // QM_AUTOFILL
  int pollTimeMs = 0;        // QM_POLLTIME (derived again after every line)
  int rigLinkMs = 0;         // QM_LINKTIME (likewise)
  int stepFrequencyKhz = 0;  // QM_STEPFREQ
  int rigDataBits = 0;       // QM_DATABITS
  int rig1StopBits = 0;      // QM_STOPBIT1 (also read as QM_STOPBITS)
  int rig2StopBits = 0;      // QM_STOPBIT2
  std::string rigParity;     // QM_PARITY
  int portSharing = 0;       // QM_SHARECOM: radio 1's CAT port also keys CW
  int32_t rig1Bps = 0;       // QM_BPS1 (also read as QM_BPS)
  int32_t rig2Bps = 0;       // QM_BPS2

  // Timer and switches kept for other editions.
  int timerMinutes = 0;   // QM_TIMER
  std::string timerType;  // QM_TIMERTYP: "B", "M" or "BM"
  int sameRst = 0;        // QM_SAMERST
  int forceNumeric = 0;   // QM_FORCENUM
  int forceHq = 0;        // QM_FORCEHQ
  int priority = 0;       // QM_PRIORITY: 1 = high process priority

  // Entry behaviour.
  int scpEnabled = 0;           // QM_SCP
  int insertMode = 0;           // QM_MODE: 1 insert, 0 overtype
  int autoInsert = 0;           // QM_AUTOINS
  std::string logOnEnter;       // QM_LOGENTER: "Y" or "N"
  std::string rstsLayout;       // QM_RSTS: "Y" or "N"
  std::string vhfRsts;          // QM_VRSTS: the VHF edition's; always "N" here
  std::string qtcKey;           // QM_QTCCHAR
  int dupeBeep = 0;             // QM_BEEP
  int auditText = 0;            // QM_AUDIT
  int sidetoneOn = 0;           // QM_SIDETONE
  int cwStartPosition = 0;      // QM_CWSTART
  int runRange = 0;             // QM_RUNRANGE
  std::string cwZeroOptions;    // QM_CWZERO, five option characters
  CwNumberOptions cwNumber;     // cwZeroOptions split up
  std::string distanceUnit;     // QM_DISTUNIT: "K" or "M"
  std::string continent;        // QM_CONT: the own continent
  std::string listFileName;     // QM_LOAD: list file name without ".LST"
  int bandIndex = 0;            // QM_BAND: 1..6 = 10, 15, 20, 40, 80, 160 m
  std::string bandText;         // "10" .. "160", following bandIndex

  // FKeyMessages: message n is fkeyMessages[n - 1].
  std::array<std::string, MAX_FKEY_MESSAGES> fkeyMessages;

  // Values the loader derives or resets besides the keys.
  int refreshCountdownStart = 0;  // 15000 \ poll time
  int twoRadios = 0;              // both rig ports set
  int keyerUsable = 0;            // the active radio has a keying port
  int onlineMode = 1;             // a load returns the logger to online entry
  int activeRadio = 1;            // 1 or 2
  int keyerChannel = 16;          // fixed file numbers of the ports
  int rig1Channel = 17;           // 16 while radio 1's CAT port keys CW
  int rig2Channel = 18;

  // The continent of the own callsign, once the station form has found it;
  // taken for QM_CONT when that line gives none.
  std::string ownContinent;

  bool operator==(const Settings&) const = default;
};

}  // namespace console
