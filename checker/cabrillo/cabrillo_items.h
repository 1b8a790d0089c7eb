// The items of the Cabrillo dialogue: what each item is called, how an item
// says where the dialogue goes next, and the field and help services every
// item uses. The dialogue walks a table of items, each with the item that a
// step back (Shift+Tab or Up) leads to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "checker/cabrillo/cabrillo_answers.h"
#include "checker/checker_state.h"

namespace checker {

enum class Item : uint8_t {
  Location,
  SacMode,
  ContestName,
  KindRoute,
  TenTenExchange,
  ModePreset,
  YourMode,
  BsccExchange,
  NavalMember,
  County,
  MultiOp,
  Hours,
  RefSection,
  Age,
  OwnPower,
  PowerClass,
  AggregateClub,
  ModeItem,
  Postcode,
  Callsign,
  ExchangeRoute,
  ExchangeEntry,  // where the exchange items start
  LogSerialSent,
  ExchangeReset,
  FixedExchange,
  LogSerialRcvd,
  WveExchange,
  ExchangeLayout,
  OperatorCategory,
  BandCategory,
  PowerCategory,
  FocPower,
  FocSection,
  ModeCategory,
  Rookie,
  BandLimited,
  Triband,
  Over50,
  TwoRadios,
  HqStation,
  HqInitials,
  LowPowerSection,
  Operators,
  Name,
  Address1,
  Address2,
  Address3,
  Address4,
  Address5,
  Email,
  Club,
  Radios,
  Antennas,
  Comment1,
  Comment2,
  Comment3,
  Comment4,
  Comment5,
  QrsName,
  Declaration,
  // Where the dialogue ends.
  Write,
  Abandon,
};

// What an item hands back: go to an item, step back, or ask again.
struct Step {
  enum class Kind : uint8_t { Go, Back, Again } kind = Kind::Go;
  Item next = Item::Write;
};
inline Step Go(Item next) { return {Step::Kind::Go, next}; }
inline Step Back() { return {Step::Kind::Back, Item::Write}; }
inline Step Again() { return {Step::Kind::Again, Item::Write}; }

// One run of the dialogue.
struct Dialogue {
  CheckerState& state;
  CabrilloAnswers& a;
  LoadedLog& log;
  console::Toolkit& tk;
  std::string message;        // shown on the bottom row when the next item is drawn
  bool skipClubOnce = false;  // the aggregate-club item stands for the club item once
  bool districtCode = false;  // a ZQKN district code counts as a sent fixed exchange
  int insertMode = 0;         // the insert switch of the dialogue's fields

  int type() const { return log.header.contestType; }
  bool has(ContestKind kind) const { return log.flags.has(kind); }
  bool nameBegins(std::string_view prefix) const { return a.cabrilloContestName.starts_with(prefix); }
  bool wveEntrant() const { return a.ownLocation != "DX"; }
  bool wpx() const { return type() == kTypeCqWpx && log.flags.wpxVariant == 1; }
};

// The field of an item: its label, field type, lengths and start cursor.
struct ItemField {
  std::string_view label;
  std::string_view mode;
  int minLength;
  int maxLength;
  int cursor = 0;
  bool emptyAllowed = false;  // an empty text left with Tab stands for "keep"
};

struct Reply {
  bool back = false;  // Shift+Tab or Up
  std::string text;
};

// Reads an item's field, starting from `text`, until it is left with Enter,
// Tab or Down on a text of at least the minimum length, or stepped back from.
Reply Ask(Dialogue& d, const ItemField& field, std::string text);

// Blanks the bottom row and the help area, then shows a message left for
// the item about to be asked.
void StartItem(Dialogue& d);

// Help text at a row of the help area (column 5 unless given).
void Say(Dialogue& d, int row, std::string_view text, int col = 5, int colour = 14);

// The exchange items.
Step RunExchangeEntry(Dialogue& d);
Step RunLogSerialSent(Dialogue& d);
Step RunExchangeReset(Dialogue& d);
Step RunFixedExchange(Dialogue& d);
Step RunLogSerialRcvd(Dialogue& d);
Step RunWveExchange(Dialogue& d);
Step RunExchangeLayout(Dialogue& d);

// The layout of the generic exchange columns from what is sent and received;
// `previous` when neither a serial nor a fixed exchange is sent.
int DeriveExchangeLayout(bool serialReceived, bool serialSent, bool exchangeSent, int previous);

}  // namespace checker
