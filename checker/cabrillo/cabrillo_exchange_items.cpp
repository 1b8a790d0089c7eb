// The exchange items of the Cabrillo dialogue: whether serials were sent
// and received, the fixed exchange sent, the W/VE state, and the exchange
// layout they come to. Many contests are preset and never asked; the entry
// list, the fixed-exchange prompts and the received-serial presets are tables
// walked top to bottom, first match.
#include <array>

#include "checker/cabrillo/cabrillo_items.h"
#include "checker/checker_text.h"

namespace checker {

namespace {

using When = bool (*)(const Dialogue&);
using Apply = void (*)(Dialogue&);

// Compares the whole trimmed prefix, not its start: "UA9" matches, while "UA3" does not. Callers
// pair it with the RDXC test, so it decides which of the two RDXC entry rows applies.
bool OwnPrefixSendsRegion(const Dialogue& d) {
  std::string_view prefix = Trim(d.log.ownPrefix);
  for (std::string_view p : {"UA2", "UA", "UA9", "RIFJ", "R1MV", "CE9"}) {
    if (prefix == p) return true;
  }
  return false;
}

// Only these types have their sent and received flags worked out from the answers. The reset,
// received-serial and layout steps all branch on this test, so a type added here changes all of
// them.
bool Types4910(const Dialogue& d) { return d.type() == kTypeAreaContest || d.type() == kTypeCountryContest || d.type() == kTypeAreaCountryContest; }

// A row of the entry list. RunExchangeEntry runs `apply` before it goes to `next`, and it stops at
// the first row whose `when` holds, so a row for a special case has to stand above the general row
// of the same contest. `name` is a label that the walk does not read.
struct EntryRow {
  std::string_view name;
  When when;
  Apply apply;
  Item next;
};

// Sets the answer only. serialSentFlag, which the layout is derived from, follows in
// RunExchangeReset for types 4, 9 and 10; a row that bypasses that step and needs the flag has to
// set it itself.
void SentYes(Dialogue& d) { d.a.logSerialSent = "Y"; }
void SentNo(Dialogue& d) { d.a.logSerialSent = "N"; }
// Leaves the answers as they stand. It also fills the `preset` slot of prompt rows that have
// nothing to set.
void Nothing(Dialogue&) {}

// The entry list up to its last rows (EntryTail): the first match sets its
// presets and goes on to its step.
constexpr std::array<EntryRow, 29> kEntryRows = {{
    {"FOC_MARATHON", [](const Dialogue& d) { return d.has(ContestKind::FOC_MARATHON); },
     [](Dialogue& d) {
       SentNo(d);
       d.a.serialSentFlag = false;
       // This is also the fallback, since DeriveExchangeLayout returns the previous layout when
       // neither a serial nor an exchange is flagged as sent. With a serial received and only the
       // exchange sent, the derived value is 2 as well.
       d.a.exchangeLayout = 2;
     },
     Item::FixedExchange},
    {"VK_SHIRES", [](const Dialogue& d) { return d.has(ContestKind::VK_SHIRES); },
     [](Dialogue& d) {
       SentNo(d);
       // The row goes straight to the layout step, so the header's exchange is neither asked for
       // nor cleared by RunExchangeReset, and the received answer has to be settled here too.
       d.a.fixedExchangeSent = d.log.header.headerFixedExchange;
       d.a.logSerialReceived = "N";
       d.a.serialSentFlag = false;
       d.a.exchangeLayout = 1;
     },
     Item::ExchangeLayout},
    {"types without the exchange items",
     [](const Dialogue& d) {
       // Rows below this one are reached only by types 4, 9, 10, 19 and 20, and by the CQ WPX type
       // when wpxVariant is not 1. A CQ WPX log with variant 1 stops here and goes on to
       // RunWveExchange, which passes it to the layout step unasked. A new contest row for some
       // other type would have to stand above this one.
       bool exchangeType = Types4910(d) || d.type() == kTypeZqaHome || d.type() == kTypeZqaDx;
       bool otherVariant = d.type() == kTypeCqWpx && d.log.flags.wpxVariant != 1;
       return !exchangeType && !otherVariant;
     },
     Nothing, Item::WveExchange},
    {"PACC_DX", [](const Dialogue& d) { return d.has(ContestKind::PACC_DX); },
     [](Dialogue& d) {
       SentYes(d);
       d.a.logSerialReceived = "N";
       // RunExchangeReset is bypassed, so an exchange left from an earlier pass has to be cleared
       // here, together with its flag.
       d.a.fixedExchangeSent.clear();
       d.a.exchangeSentFlag = false;
     },
     Item::ExchangeLayout},
    {"ARRL_SS", [](const Dialogue& d) { return d.has(ContestKind::ARRL_SS); }, SentYes, Item::FixedExchange},
    {"NRRL", [](const Dialogue& d) { return d.has(ContestKind::NRRL); },
     [](Dialogue& d) {
       SentYes(d);
       d.a.serialSentFlag = true;
       d.a.logSerialReceived = "Y";
     },
     Item::ExchangeReset},
    {"SSA", [](const Dialogue& d) { return d.has(ContestKind::SSA); }, SentYes, Item::ExchangeReset},
    {"CQ_160, ALQP, PACC",
     [](const Dialogue& d) {
       // The next step is the prompt itself, not RunExchangeReset, so an exchange entered on an
       // earlier pass is still there to be passed to the prompt.
       return d.has(ContestKind::CQ_160) || d.has(ContestKind::ALQP) || d.has(ContestKind::PACC);
     },
     SentNo, Item::FixedExchange},
    {"UK_DX station", [](const Dialogue& d) { return d.has(ContestKind::UK_DX) && d.log.ukStation; }, SentNo,
     Item::FixedExchange},
    {"UK_DX", [](const Dialogue& d) { return d.has(ContestKind::UK_DX); }, SentYes, Item::LogSerialRcvd},
    {"ILQP type 10", [](const Dialogue& d) { return d.has(ContestKind::ILQP) && d.type() == kTypeAreaCountryContest; }, SentNo,
     Item::ExchangeReset},
    {"CQIR", [](const Dialogue& d) { return d.has(ContestKind::CQIR); }, SentYes, Item::ExchangeReset},
    {"PGA", [](const Dialogue& d) { return d.has(ContestKind::PGA); }, SentNo, Item::ExchangeReset},
    {"WWPMC", [](const Dialogue& d) { return d.has(ContestKind::WWPMC); },
     [](Dialogue& d) {
       SentYes(d);
       // The "---" stands in for an empty header exchange, so the exchange sent is not blank.
       // RunExchangeLayout sets the flags for this contest.
       d.a.fixedExchangeSent = d.log.header.headerFixedExchange.empty() ? "---" : d.log.header.headerFixedExchange;
     },
     Item::ExchangeLayout},
    {"RDA type 4", [](const Dialogue& d) { return d.has(ContestKind::RDA) && d.type() == kTypeAreaContest; }, SentYes,
     Item::ExchangeLayout},
    {"RDA", [](const Dialogue& d) { return d.has(ContestKind::RDA); }, SentNo, Item::ExchangeReset},
    {"HOLYLAND type 4", [](const Dialogue& d) { return d.has(ContestKind::HOLYLAND) && d.type() == kTypeAreaContest; },
     [](Dialogue& d) {
       SentYes(d);
       // The received-serial step is not visited from here, so its answer is fixed now. Other
       // HOLYLAND types do pass through it, and there the preset is Unchanged.
       d.a.logSerialReceived = "N";
     },
     Item::ExchangeLayout},
    {"HOLYLAND", [](const Dialogue& d) { return d.has(ContestKind::HOLYLAND); }, SentNo, Item::ExchangeReset},
    {"FYLKESTEST", [](const Dialogue& d) { return d.has(ContestKind::FYLKESTEST); }, SentNo, Item::LogSerialRcvd},
    {"UKRAINIAN_DX type 10", [](const Dialogue& d) { return d.has(ContestKind::UKRAINIAN_DX) && d.type() == kTypeAreaCountryContest; },
     SentYes, Item::LogSerialRcvd},
    {"ARRL_10", [](const Dialogue& d) { return d.has(ContestKind::ARRL_10); }, Nothing, Item::WveExchange},
    {"name ZQKN", [](const Dialogue& d) { return d.nameBegins("ZQKN"); }, SentYes, Item::LogSerialSent},
    {"JIDX, OKOM", [](const Dialogue& d) { return d.has(ContestKind::JIDX) || d.has(ContestKind::OKOM); }, SentNo,
     Item::LogSerialSent},
    {"ARI_DX, REF_DX, WAG, types 19 and 20",
     [](const Dialogue& d) {
       // All of these go through RunExchangeReset, where WAG has a branch of its own that leaves
       // out the fixed-exchange prompt.
       return d.has(ContestKind::ARI_DX) || d.has(ContestKind::REF_DX) || d.has(ContestKind::WAG) ||
              d.type() == kTypeZqaHome || d.type() == kTypeZqaDx;
     },
     SentYes, Item::ExchangeReset},
    {"REF", [](const Dialogue& d) { return d.has(ContestKind::REF); }, SentNo, Item::ExchangeReset},
    {"RDXC region", [](const Dialogue& d) { return d.has(ContestKind::RDXC) && OwnPrefixSendsRegion(d); }, Nothing,
     Item::FixedExchange},
    {"RDXC", [](const Dialogue& d) { return d.has(ContestKind::RDXC); },
     [](Dialogue& d) {
       SentYes(d);
       // Reached only when the row above has not taken the log, that is, when OwnPrefixSendsRegion
       // is false. The jump to the layout step misses RunExchangeReset, so the flag is set by
       // hand.
       d.a.serialSentFlag = true;
     },
     Item::ExchangeLayout},
    {"INQP, NEQP, SEVEN_QP",
     [](const Dialogue& d) {
       return d.has(ContestKind::INQP) || d.has(ContestKind::NEQP) || d.has(ContestKind::SEVEN_QP);
     },
     SentNo, Item::ExchangeReset},
    {"NRAU", [](const Dialogue& d) { return d.has(ContestKind::NRAU); },
     [](Dialogue& d) {
       // Not final: the next step asks the question with this Y as its starting text, and the
       // reply replaces it.
       SentYes(d);
       d.a.serialSentFlag = true;
     },
     Item::LogSerialSent},
}};

// The rows the entry list ends with: WAE and KCJ are preset, every other
// contest is asked.
Step EntryTail(Dialogue& d) {
  if (d.has(ContestKind::WAE)) {
    // All three values are needed because the next step is the layout. For types 4, 9 and 10 it
    // turns the received answer into its flag and arrives at layout 4 if an exchange is flagged as
    // sent, otherwise 2.
    d.a.logSerialReceived = "Y";
    d.a.logSerialSent = "Y";
    d.a.serialSentFlag = true;
    return Go(Item::ExchangeLayout);
  }
  if (d.has(ContestKind::KCJ)) {
    SentNo(d);
    d.a.serialSentFlag = false;
    return Go(Item::ExchangeReset);
  }
  return Go(Item::LogSerialSent);
}

// Accepts exactly one upper-case letter. An empty or lower-case reply fails, and the callers then
// return to the entry step.
bool YesOrNo(std::string_view text) { return text == "Y" || text == "N"; }

// The fixed-exchange prompts.
struct FixedPrompt {
  std::string_view name;
  When when;
  // Ask puts the question, Preset runs `preset` and moves on, and Skip moves on with the exchange
  // untouched. `next` is read for Preset and Skip only; after an Ask row the step is chosen by
  // RunFixedExchange.
  enum class Kind : uint8_t { Ask, Preset, Skip } kind;
  Apply preset;  // Preset rows: sets the answer
  Item next;     // Preset and Skip rows
  int minLength;
  int maxLength;
  std::string_view mode;
  // Labels in Ask rows are padded to 18 characters, as are those in OtherFixedField, so that the
  // answers line up.
  std::string_view label;
  std::array<std::string_view, 3> help;  // rows 15, 16 and 18
};

constexpr std::string_view kNone = "";

// The first match wins, and a log that matches no row gets the prompt from OtherFixedField. ALQP,
// for instance, has rows for types 10 and 4 only, so with type 9 it goes on down the list.
constexpr std::array<FixedPrompt, 17> kFixedPrompts = {{
    {"WAG", [](const Dialogue& d) { return d.has(ContestKind::WAG); }, FixedPrompt::Kind::Skip, Nothing,
     Item::LogSerialRcvd, 0, 0, "", "", {kNone, kNone, kNone}},
    {"NRRL", [](const Dialogue& d) { return d.has(ContestKind::NRRL); }, FixedPrompt::Kind::Ask, Nothing,
     Item::LogSerialRcvd, 2, 2, "N", "Your Area Code  : ", {"Enter your Area Code -", "as sent in each QSO.", kNone}},
    {"SSA", [](const Dialogue& d) { return d.has(ContestKind::SSA); }, FixedPrompt::Kind::Preset,
     [](Dialogue& d) { d.a.fixedExchangeSent = d.log.header.headerFixedExchange; }, Item::LogSerialRcvd, 0, 0, "",
     "", {kNone, kNone, kNone}},
    {"ALQP type 10", [](const Dialogue& d) { return d.has(ContestKind::ALQP) && d.type() == kTypeAreaCountryContest; },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 4, 4, "N", "County          : ",
     {"Enter your County, as sent in each QSO.", kNone, kNone}},
    {"ALQP type 4", [](const Dialogue& d) { return d.has(ContestKind::ALQP) && d.type() == kTypeAreaContest; },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 2, 3, "N", "State or DX     : ",
     {"Enter your State or Province, as sent in each QSO.", "DX - enter DX", kNone}},
    {"PACC", [](const Dialogue& d) { return d.has(ContestKind::PACC); }, FixedPrompt::Kind::Ask, Nothing,
     Item::LogSerialRcvd, 2, 2, "N", "Province        : ", {"Enter your Province, as sent in each QSO.", kNone, kNone}},
    {"type 10 ARI_DX abroad or REF_DX",
     [](const Dialogue& d) {
       // Tests for the value 1 and not merely for presence: an ARI_DX log with another value is
       // not skipped here and continues down the list.
       return d.type() == kTypeAreaCountryContest && (d.log.flags.value(ContestKind::ARI_DX) == 1 || d.has(ContestKind::REF_DX));
     },
     FixedPrompt::Kind::Skip, Nothing, Item::LogSerialRcvd, 0, 0, "", "", {kNone, kNone, kNone}},
    {"type 10 RDXC", [](const Dialogue& d) { return d.type() == kTypeAreaCountryContest && d.has(ContestKind::RDXC); },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 2, 2, "N", "Region          : ", {kNone, kNone, kNone}},
    {"type 10 CQ_160", [](const Dialogue& d) { return d.type() == kTypeAreaCountryContest && d.has(ContestKind::CQ_160); },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 1, 2, "N", "State or Zone   : ",
     {"Enter your State, Province or Zone -", "as sent in each QSO.", kNone}},
    {"type 10 RDA", [](const Dialogue& d) { return d.type() == kTypeAreaCountryContest && d.has(ContestKind::RDA); },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 4, 4, "N", "District Code   : ", {kNone, kNone, kNone}},
    {"type 10 ILQP", [](const Dialogue& d) { return d.type() == kTypeAreaCountryContest && d.has(ContestKind::ILQP); },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 4, 4, "N", "County          : ", {kNone, kNone, kNone}},
    {"type 10 NAQP", [](const Dialogue& d) { return d.type() == kTypeAreaCountryContest && d.has(ContestKind::NAQP); },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 2, 14, "U", "Your Name:        ",
     {"Enter your Name, as sent in each QSO.", "If NA, add your State, Province or Country.",
      "For example:   Hugo NJ"}},
    {"type 10 SEVEN_QP", [](const Dialogue& d) { return d.type() == kTypeAreaCountryContest && d.has(ContestKind::SEVEN_QP); },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 2, 5, "N", "Your County Code: ",
     {"Enter your County Code, as sent in each QSO.", "Other W/VE  - Enter State or Province.",
      "Others - Enter DX."}},
    {"type 10 FQP", [](const Dialogue& d) { return d.type() == kTypeAreaCountryContest && d.has(ContestKind::FQP); },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 2, 3, "U", "Your County Code: ",
     {"FL    - Enter your County Code, as sent in each QSO.", "Other W/VE  - Enter State or Province.",
      "Others- Enter Country ID."}},
    {"type 19", [](const Dialogue& d) { return d.type() == kTypeZqaHome; }, FixedPrompt::Kind::Preset,
     [](Dialogue& d) { d.a.fixedExchangeSent = d.log.header.ownExchange; }, Item::ExchangeLayout, 0, 0, "", "",
     {kNone, kNone, kNone}},
    {"type 20", [](const Dialogue& d) { return d.type() == kTypeZqaDx; }, FixedPrompt::Kind::Skip, Nothing,
     Item::ExchangeLayout, 0, 0, "", "", {kNone, kNone, kNone}},
    {"INQP or MIQP", [](const Dialogue& d) { return d.has(ContestKind::INQP) || d.has(ContestKind::MIQP); },
     FixedPrompt::Kind::Ask, Nothing, Item::LogSerialRcvd, 2, 4, "N", "County/State/DX : ",
     {"Enter your county code.", "W/VE - Enter State/Province.", "DX Entrants - enter DX."}},
}};

// Looks only at the first two characters and does not trim, so a call with one of these prefixes
// after a stroke or a leading blank does not count.
bool IrishCall(const Dialogue& d) {
  std::string_view call = d.log.header.stationCall;
  for (std::string_view p : {"EJ", "EI", "GI", "MI"}) {
    if (call.starts_with(p)) return true;
  }
  return false;
}

// The last two prompts of the fixed exchange: the Irish county and the
// general one, whose help, lengths and label vary with the contest.
ItemField OtherFixedField(Dialogue& d) {
  if (d.has(ContestKind::CQIR)) {
    Say(d, 15, "If you operated from Ireland, or are of Irish descent");
    Say(d, 16, "Enter the County Code you exchanged");
    Say(d, 18, "Otherwise, leave blank", 5, 15);
    // A call that IrishCall recognises must give all three characters. Others may leave the field
    // blank, which RunFixedExchange then stores as "--".
    int min = IrishCall(d) ? 3 : 0;
    return {"Irish County    : ", "N", min, 3};
  }
  bool zqkn = d.nameBegins("ZQKN");
  if (d.type() == kTypeAreaCountryContest) {
    if (zqkn) {
      Say(d, 14, "Enter your District Code - sent in every QSO.  ");
      Say(d, 15, "If you're outside the UK, leave blank.");
      // Lets a blank answer count as an exchange: RunLogSerialRcvd raises exchangeSentFlag on this
      // mark even when the text is empty, and RunExchangeLayout sets the received serial to Y.
      d.districtCode = true;
    } else {
      bool jidx = d.has(ContestKind::JIDX);
      Say(d, 14, std::string("Enter ") + (jidx ? "your CQ Zone" : "Fixed Exchange") + " - sent in every QSO.  ");
      if (!jidx) Say(d, 15, "If none, leave blank.");
    }
  }
  if (!zqkn) {
    Say(d, 13, "Fixed Exchange");
    // "Fixed Exchange" is 14 characters long, so 5 + 14 = 19 places this text directly after it
    // when it starts at column 5.
    Say(d, 13, " - sent in every QSO.  ", 5 + 14);
    Say(d, 15, "If none, leave blank.");
    Say(d, 17, "This could be your area, county, state or province");
    Say(d, 18, "It's anything that did not change for each QSO");
  }
  // The default is an optional answer of up to five characters. The tests below tighten it by
  // contest, and equal minimum and maximum lengths ask for a code of fixed size.
  ItemField field{"Fixed Exchange  : ", "N", 0, 5};
  if (d.has(ContestKind::NRAU)) field.minLength = field.maxLength = 2;
  if (d.has(ContestKind::PGA)) field.minLength = field.maxLength = 4;
  if (d.has(ContestKind::OKOM) && d.type() == kTypeCqWpx) field.maxLength = 3;
  if (d.has(ContestKind::ARRL_SS)) {
    Say(d, 16, "Enter your own Precedence, Check and Section", 5, 15);
    Say(d, 18, "- as X XX XX(X) - using a space to separate fields", 5, 15);
    // The lengths count the blanks: X XX XX is 1+1+2+1+2 = 7 characters, and a three-letter
    // section makes it 8.
    field.minLength = 7;
    field.maxLength = 8;
    // Read as upper-case text, so that the blanks between its parts survive.
    field.mode = "U";
  }
  if (d.has(ContestKind::FOC_MARATHON)) field.label = "Own FOC Number  : ";
  if (zqkn) field.label = "District Code   : ";
  if (d.has(ContestKind::PGA)) field.label = "Commune         : ";
  return field;
}

// The received-serial answer for contests that are not asked. The "types 9, 19, 20" row precedes
// REF_DX, NEQP and others, so a type 9 log of those contests gets Yes although their own rows say
// No.
struct ReceivedPreset {
  std::string_view name;
  When when;
  // Unchanged keeps the answer set by the entry list or on an earlier pass; like the other two, it
  // still suppresses the question.
  enum class Kind : uint8_t { Yes, No, Unchanged } kind;
};

// In the order they are tested.
constexpr std::array<ReceivedPreset, 27> kReceivedPresets = {{
    {"CQIR", [](const Dialogue& d) { return d.has(ContestKind::CQIR); }, ReceivedPreset::Kind::Yes},
    {"NRRL", [](const Dialogue& d) { return d.has(ContestKind::NRRL); }, ReceivedPreset::Kind::Yes},
    {"SSA", [](const Dialogue& d) { return d.has(ContestKind::SSA); }, ReceivedPreset::Kind::Yes},
    {"FOC_MARATHON", [](const Dialogue& d) { return d.has(ContestKind::FOC_MARATHON); }, ReceivedPreset::Kind::Yes},
    {"RDA", [](const Dialogue& d) { return d.has(ContestKind::RDA); }, ReceivedPreset::Kind::Yes},
    {"PGA", [](const Dialogue& d) { return d.has(ContestKind::PGA); }, ReceivedPreset::Kind::No},
    {"WAG", [](const Dialogue& d) { return d.has(ContestKind::WAG); }, ReceivedPreset::Kind::Yes},
    {"CQ_160", [](const Dialogue& d) { return d.has(ContestKind::CQ_160); }, ReceivedPreset::Kind::No},
    {"RDXC", [](const Dialogue& d) { return d.has(ContestKind::RDXC); }, ReceivedPreset::Kind::Unchanged},
    {"HOLYLAND", [](const Dialogue& d) { return d.has(ContestKind::HOLYLAND); }, ReceivedPreset::Kind::Unchanged},
    {"FYLKESTEST, UKRAINIAN_DX",
     [](const Dialogue& d) { return d.has(ContestKind::FYLKESTEST) || d.has(ContestKind::UKRAINIAN_DX); },
     ReceivedPreset::Kind::No},
    {"ARI_DX", [](const Dialogue& d) { return d.has(ContestKind::ARI_DX); }, ReceivedPreset::Kind::Yes},
    {"UK_DX", [](const Dialogue& d) { return d.has(ContestKind::UK_DX); }, ReceivedPreset::Kind::Yes},
    {"types 9, 19, 20", [](const Dialogue& d) { return d.type() == kTypeCountryContest || d.type() == kTypeZqaHome || d.type() == kTypeZqaDx; },
     ReceivedPreset::Kind::Yes},
    {"REF_DX", [](const Dialogue& d) { return d.has(ContestKind::REF_DX); }, ReceivedPreset::Kind::No},
    {"REF", [](const Dialogue& d) { return d.has(ContestKind::REF); }, ReceivedPreset::Kind::Yes},
    {"OKOM", [](const Dialogue& d) { return d.has(ContestKind::OKOM); }, ReceivedPreset::Kind::Yes},
    {"NEQP", [](const Dialogue& d) { return d.has(ContestKind::NEQP); }, ReceivedPreset::Kind::No},
    {"name ZQKN", [](const Dialogue& d) { return d.nameBegins("ZQKN"); }, ReceivedPreset::Kind::Yes},
    {"JIDX", [](const Dialogue& d) { return d.has(ContestKind::JIDX); }, ReceivedPreset::Kind::No},
    {"SEVEN_QP, NAQP", [](const Dialogue& d) { return d.has(ContestKind::SEVEN_QP) || d.has(ContestKind::NAQP); },
     ReceivedPreset::Kind::No},
    {"NARU", [](const Dialogue& d) { return d.has(ContestKind::NARU); }, ReceivedPreset::Kind::Yes},
    {"KCJ", [](const Dialogue& d) { return d.has(ContestKind::KCJ); }, ReceivedPreset::Kind::No},
    {"INQP", [](const Dialogue& d) { return d.has(ContestKind::INQP); }, ReceivedPreset::Kind::No},
    {"KING_OF_SPAIN", [](const Dialogue& d) { return d.has(ContestKind::KING_OF_SPAIN); }, ReceivedPreset::Kind::No},
    {"ARRL_SS", [](const Dialogue& d) { return d.has(ContestKind::ARRL_SS); }, ReceivedPreset::Kind::Yes},
    {"DARC_XMAS", [](const Dialogue& d) { return d.has(ContestKind::DARC_XMAS); }, ReceivedPreset::Kind::No},
}};

}  // namespace

// Combines what was sent with whether a serial was received. One item sent gives 1, or 2 with a
// received serial; serial and exchange both sent give 3, or 4 with a received serial. With nothing
// sent there is no basis for a choice, so `previous` stands. Example: serial and exchange sent, no
// serial received, gives 3.
int DeriveExchangeLayout(bool serialReceived, bool serialSent, bool exchangeSent, int previous) {
  if (!serialSent && !exchangeSent) return previous;
  if (serialReceived) return serialSent && exchangeSent ? 4 : 2;
  return serialSent && exchangeSent ? 3 : 1;
}

// Runs again whenever a later step is backed out of or its reply is refused, so the presets in the
// rows must bear being applied repeatedly and may overwrite an answer given in between.
Step RunExchangeEntry(Dialogue& d) {
  for (const EntryRow& row : kEntryRows) {
    if (!row.when(d)) continue;
    row.apply(d);
    return Go(row.next);
  }
  return EntryTail(d);
}

Step RunLogSerialSent(Dialogue& d) {
  StartItem(d);
  Say(d, 17, "Enter Y or N");
  std::string text = d.a.logSerialSent;
  // Changes only the starting text of the question. The stored answer stays as it was until a
  // valid reply arrives.
  if (d.has(ContestKind::NAQP) || d.has(ContestKind::FQP)) text = "N";
  Reply r = Ask(d, {"Log Serial Sent?: ", "N", 1, 1, 1}, text);
  // Going back leads to the callsign, because the entry step would lead straight to this question
  // again. A refused reply does go there, and so the question is repeated.
  if (r.back) return Go(Item::Callsign);
  if (!YesOrNo(r.text)) return Go(Item::ExchangeEntry);
  d.a.logSerialSent = r.text;
  return Go(Item::ExchangeReset);
}

Step RunExchangeReset(Dialogue& d) {
  // Cleared for every type that comes this way, so the prompt starts empty and a blank reply
  // cannot leave an older exchange in place.
  d.a.fixedExchangeSent.clear();
  if (Types4910(d)) {
    // WAG sends a serial and no fixed exchange, so the prompt is passed over. As the received
    // answer is preset to Yes, DeriveExchangeLayout gives 2.
    if (d.has(ContestKind::WAG)) {
      d.a.serialSentFlag = true;
      d.a.exchangeSentFlag = false;
      return Go(Item::LogSerialRcvd);
    }
    // Starts out false and is raised in RunLogSerialRcvd once an exchange is known. Without this,
    // a flag from an earlier pass would survive a blank answer.
    d.a.exchangeSentFlag = false;
    d.a.serialSentFlag = d.a.logSerialSent == "Y";
    d.a.serialReceivedFlag = d.a.logSerialReceived == "Y";
  }
  return Go(Item::FixedExchange);
}

Step RunFixedExchange(Dialogue& d) {
  StartItem(d);
  // Has to be cleared on each pass, since only OtherFixedField sets it and the user may come back
  // here after changing earlier answers.
  d.districtCode = false;
  ItemField field{};
  bool found = false;
  for (const FixedPrompt& p : kFixedPrompts) {
    if (!p.when(d)) continue;
    if (p.kind == FixedPrompt::Kind::Skip) return Go(p.next);
    if (p.kind == FixedPrompt::Kind::Preset) {
      p.preset(d);
      return Go(p.next);
    }
    // Runs parallel to FixedPrompt::help, so both need the same number of entries.
    constexpr int kHelpRows[] = {15, 16, 18};
    for (size_t i = 0; i < p.help.size(); ++i) {
      if (!p.help[i].empty()) Say(d, kHelpRows[i], p.help[i]);
    }
    field = {p.label, p.mode, p.minLength, p.maxLength, 1};
    found = true;
    break;
  }
  if (!found) {
    field = OtherFixedField(d);
    field.cursor = 1;
  }
  Reply r = Ask(d, field, d.a.fixedExchangeSent);
  if (r.back) return Go(Item::ExchangeEntry);
  std::string answer = r.text;
  // Removes only the outer blanks; those between precedence, check and section stay.
  if (d.has(ContestKind::ARRL_SS)) answer = std::string(Trim(answer));
  // Single-digit zones are stored with two digits: "5" becomes "05". Two-character states and
  // zones pass unchanged.
  if (d.has(ContestKind::CQ_160) && answer.size() == 1) answer = "0" + answer;
  // The dashes make the exchange non-empty, so RunLogSerialRcvd counts it as sent for types 4, 9
  // and 10.
  if (d.has(ContestKind::CQIR) && answer.empty()) answer = "--";
  if (d.has(ContestKind::NAQP)) {
    std::string_view trimmed = Trim(answer);
    size_t blank = trimmed.find(' ');
    // Splits name and location at the first blank: "Hugo NJ" gives state "NJ" and exchange "Hugo",
    // while "Hugo" alone gives "DX". The state is taken before `answer` is replaced, because
    // `trimmed` is only a view of the text.
    d.a.naqpState = blank == std::string_view::npos ? "DX" : std::string(Trim(trimmed.substr(blank)));
    answer = std::string(trimmed.substr(0, blank));
  }
  d.a.fixedExchangeSent = answer;
  // Something must be sent: no serial and no exchange is not an entry.
  if (Types4910(d) && d.a.logSerialSent == "N" && Trim(answer).empty()) return Go(Item::ExchangeEntry);
  return Go(Item::LogSerialRcvd);
}

Step RunLogSerialRcvd(Dialogue& d) {
  // Can only raise the flag, never lower it; lowering is left to RunExchangeReset and to the
  // presets that do so.
  if (Types4910(d) && (!Trim(d.a.fixedExchangeSent).empty() || d.districtCode)) d.a.exchangeSentFlag = true;
  // PACC and ALQP are settled before the table and differ in the received serial. With
  // serialSentFlag false and a type of 4, 9 or 10, PACC comes to layout 2 and, outside type 9,
  // ALQP to layout 1.
  if (d.has(ContestKind::PACC)) {
    d.a.exchangeSentFlag = true;
    d.a.logSerialReceived = "Y";
    return Go(Item::ExchangeLayout);
  }
  if (d.has(ContestKind::ALQP)) {
    d.a.exchangeSentFlag = true;
    d.a.logSerialReceived = "N";
    return Go(Item::ExchangeLayout);
  }
  for (const ReceivedPreset& p : kReceivedPresets) {
    if (!p.when(d)) continue;
    if (p.kind == ReceivedPreset::Kind::Yes) d.a.logSerialReceived = "Y";
    if (p.kind == ReceivedPreset::Kind::No) d.a.logSerialReceived = "N";
    return Go(Item::ExchangeLayout);
  }
  StartItem(d);
  Say(d, 17, "Enter Y or N");
  Reply r = Ask(d, {"Log Serial Rcvd?: ", "N", 1, 1, 1}, d.a.logSerialReceived);
  // Back and a refused reply both restart at the entry list, which applies its presets again
  // before the question can return.
  if (r.back || !YesOrNo(r.text)) return Go(Item::ExchangeEntry);
  d.a.logSerialReceived = r.text;
  if (d.type() == kTypeAreaContest && r.text == "Y") d.a.serialReceivedFlag = true;
  return Go(Item::ExchangeLayout);
}

Step RunWveExchange(Dialogue& d) {
  int type = d.type();
  // These logs need no W/VE answer and keep whatever wveExchange holds. ARRL_10 is skipped only
  // for entrants outside W/VE; the others are asked for their state or province.
  bool skipped = (d.has(ContestKind::ARRL_10) && !d.wveEntrant()) || type == kTypeArrlDxDx || d.has(ContestKind::YU_DX) ||
                 d.has(ContestKind::LZ_DX) || d.has(ContestKind::SAC) || type == kTypeCqWw || type == kTypeIaruHf || type == kTypeCqWpx ||
                 type == kTypeNoMultContest;
  if (skipped) return Go(Item::ExchangeLayout);
  StartItem(d);
  Say(d, 19, d.has(ContestKind::JIDX) && type == kTypeAreaCountryContest ? "DX - Enter your CQ Zone"
                                                   : "W/VE - Enter State code.  DX - Enter Fixed Exchange");
  if (type == kTypeCwFieldDay || type == kTypeSsbFieldDay) return Go(Item::ExchangeLayout);
  // W/VE entrants must give exactly two characters. Others may give up to three, and only type 9
  // may leave the field blank.
  ItemField field = d.wveEntrant() ? ItemField{"State or Prov.  : ", "N", 2, 2}
                                   : ItemField{"Fixed Exchange  : ", "N", type == kTypeCountryContest ? 0 : 1, 3};
  Reply r = Ask(d, field, d.a.wveExchange);
  // The entry step would send the same log straight back here, so going back has to reach past it
  // to the callsign.
  if (r.back) return Go(Item::Callsign);
  d.a.wveExchange = r.text;
  return Go(Item::ExchangeLayout);
}

Step RunExchangeLayout(Dialogue& d) {
  // OKOM is let through because it can run under the CQ WPX type, which Types4910 does not cover.
  // Other logs outside types 4, 9 and 10 leave with their layout untouched.
  if (!Types4910(d) && !d.has(ContestKind::OKOM)) return Go(Item::OperatorCategory);
  CabrilloAnswers& a = d.a;
  // Overrides an earlier reply or preset, so it must come before the received flag is taken from
  // this answer.
  if (d.type() == kTypeCountryContest || d.districtCode) a.logSerialReceived = "Y";
  if (d.has(ContestKind::WWPMC)) {
    // The entry row for WWPMC jumps directly to this step, so its flags are set here. With types
    // 4, 9 and 10 all three are then true and the layout is 4.
    a.serialSentFlag = a.exchangeSentFlag = true;
    a.logSerialReceived = "Y";
  }
  // The received serial is in the lines exactly when the final answer says so.
  if (Types4910(d)) a.serialReceivedFlag = a.logSerialReceived == "Y";
  // Kept apart from the derivation because a type 9 log has just had its received serial set to Y,
  // which would give 2 if an exchange were flagged as sent.
  if (d.has(ContestKind::VK_SHIRES)) {
    a.exchangeLayout = 1;
  } else {
    a.exchangeLayout = DeriveExchangeLayout(a.serialReceivedFlag, a.serialSentFlag, a.exchangeSentFlag,
                                            a.exchangeLayout);
  }
  return Go(Item::OperatorCategory);
}

}  // namespace checker
