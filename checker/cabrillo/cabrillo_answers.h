// The answers of the Cabrillo dialogue and the writer's state. The answers
// live as long as the program: a second run of the option offers the first
// run's answers again. The per-run state of the QSO lines starts afresh with
// every run.
#pragma once

#include <array>
#include <string>

namespace checker {

// The widest call a QSO line holds whole (its columns 31-42).
inline constexpr int kCabrilloCallWidth = 12;

struct CabrilloAnswers {
  std::string ownLocation;          // ARRL section, "DX" or grid square
  std::string sacContestName;       // "SAC-CW" / "SAC-SSB" from the SAC mode item
  std::string cabrilloContestName;
  std::string fixedExchangeSent;
  std::string logSerialSent;        // "Y" / "N"
  std::string logSerialReceived;    // "Y" / "N"
  bool logSerialReceivedLoaded = false;  // taken once from header record 3
  std::string wveExchange;          // W/VE state or DX fixed exchange
  std::string naqpState;
  std::string ownSection;           // county (FYLKESTEST) or REF section
  std::string modeItem;             // CW / SSB / DATA of AFS, CC_80M, SPRINT_80M
  std::string powerClass;           // QRP / LOW of CC_80M, SPRINT_80M
  std::string yourMode;             // the "Your Mode" item
  std::string operatorCategory;
  std::string bandCategory;
  std::string powerCategory;
  std::string modeCategory;
  std::string operators;

  // The Y/N overlay items, "Y", "N" or empty.
  std::string rookie;
  std::string bandLimited;
  std::string triband;
  std::string over50;
  std::string twoRadios;
  std::string hqStation;
  std::string hqSocietyInitials;

  std::string cabrilloCallsign;
  bool callsignLoaded = false;  // taken once from header record 2

  std::string name;
  std::array<std::string, 5> address;
  bool stationDefaultsLoaded = false;  // name and address taken once from the header
  std::string email;
  std::string club;
  std::string aggregateClub;
  std::string radios;
  std::string antennas;
  std::array<std::string, 5> comments;

  std::string ownPower;      // LOW_POWER: "10W", "2W5" ...
  std::string postcode;      // ROPOCO
  std::string age;           // All Asian
  std::string memberNumber;  // INORC
  std::string multiOp;       // type 15: "SO" / "MO"
  std::string hours;         // type 15: "12" / "24"
  std::string lowPowerSection;
  std::string qrsName;       // NAME_QRS
  std::string declaration;

  // What the exchange items derive for the generic exchange columns.
  bool serialSentFlag = false;
  bool exchangeSentFlag = false;
  bool serialReceivedFlag = false;
  int exchangeLayout = 0;  // 0-4

  bool helpShown = false;  // the first-time help of the dialogue
};

// What the QSO lines carry from one line to the next within one run.
struct CabrilloRunState {
  int recordCount = 0;
  std::string lastReceivedSerial;  // LZ_OPEN
  std::string postcodeInPlay;      // ROPOCO
  std::string countyInPlay;        // FYLKESTEST
};

}  // namespace checker
