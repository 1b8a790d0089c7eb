#include "console/typed_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using console::RecogniseTypedCommand;
using console::TypedCommandOutcome;

struct WordCase {
  const char* typed;
  TypedCommandOutcome outcome;
  const char* text;
};

TEST(TypedCommands, TurnsTypedTextIntoCanonicalWords) {
  const WordCase cases[] = {
      // Band shortcuts.
      {"14M", TypedCommandOutcome::Accepted, "B20"},
      {"21C", TypedCommandOutcome::Accepted, "15C"},
      {"144M", TypedCommandOutcome::Accepted, "B144"},
      {"B1", TypedCommandOutcome::Accepted, "B160"},
      {"2320M", TypedCommandOutcome::Accepted, "B2320"},
      {"1S", TypedCommandOutcome::Accepted, "160S"},
      // The words that end the program.
      {"QUIT", TypedCommandOutcome::Accepted, "END"},
      {"FIN", TypedCommandOutcome::Accepted, "END"},
      {"EXIT", TypedCommandOutcome::Accepted, "END"},
      {"END", TypedCommandOutcome::Accepted, "END"},
      // Prefix rows compare four characters.
      {"REALTIME", TypedCommandOutcome::Accepted, "ONLINE"},
      {"REAL", TypedCommandOutcome::Accepted, "ONLINE"},
      {"POSTCONTEST", TypedCommandOutcome::Accepted, "OFFLINE"},
      {"REA", TypedCommandOutcome::NotAWord, "REA"},
      // Abbreviations never reach a longer word than their own row gives.
      {"OP", TypedCommandOutcome::Accepted, "OPR"},
      {"OPERATOR", TypedCommandOutcome::Accepted, "OPERATOR"},
      {"ON", TypedCommandOutcome::Accepted, "ONLINE"},
      {"REPEAT", TypedCommandOutcome::Accepted, "R"},
      {"1B", TypedCommandOutcome::Accepted, "1BAND"},
      {"SKED", TypedCommandOutcome::Accepted, "MEMO"},
      {"COLOR", TypedCommandOutcome::Accepted, "COLOUR"},
      {"ESMRANGE", TypedCommandOutcome::Accepted, "RUNRANGE"},
      // TUNE, typed or made from T.
      {"T", TypedCommandOutcome::Tune, "TUNE"},
      {"TUNE", TypedCommandOutcome::Tune, "TUNE"},
      // What falls through to the callsign checks, unchanged.
      {"B20", TypedCommandOutcome::NotAWord, "B20"},
      {"15C", TypedCommandOutcome::NotAWord, "15C"},
      {"ON4XY", TypedCommandOutcome::NotAWord, "ON4XY"},
      {"ABC", TypedCommandOutcome::NotAWord, "ABC"},
      {"", TypedCommandOutcome::NotAWord, ""},
      {"OPERATORS", TypedCommandOutcome::NotAWord, "OPERATORS"},
  };
  for (const auto& c : cases) {
    auto r = RecogniseTypedCommand(c.typed);
    EXPECT_EQ(r.outcome, c.outcome) << c.typed;
    EXPECT_EQ(r.text, c.text) << c.typed;
  }
}

TEST(TypedCommands, TablesHoldWhatTheyPromise) {
  EXPECT_EQ(std::size(console::TypedCommandTable), 114u);
  std::set<std::string_view> words(std::begin(console::TypedCommandTable), std::end(console::TypedCommandTable));
  EXPECT_EQ(words.size(), 114u) << "a command word is listed twice";
  // Every alias leads to a word the recogniser accepts.
  for (const auto& row : console::CommandAliasTable)
    EXPECT_TRUE(row.word == "TUNE" || words.count(row.word)) << row.typed << " -> " << row.word;
  // Band words are not command words: they pass the callsign checks instead.
  for (const auto& row : console::BandShortcutTable) {
    EXPECT_EQ(words.count(row.word), 0u) << row.word;
    EXPECT_TRUE(std::any_of(row.word.begin(), row.word.end(), [](char c) { return c >= '0' && c <= '9'; }));
  }
}

}  // namespace
