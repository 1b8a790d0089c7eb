#include "console/typed_commands.h"

#include <algorithm>

namespace console {

namespace {

bool RowMatches(const TypedWordRow& row, std::string_view text) {
  if (row.prefix) return text.substr(0, 4) == row.typed;
  return text == row.typed;
}

}  // namespace

TypedCommandResult RecogniseTypedCommand(std::string_view text) {
  for (const auto& row : BandShortcutTable)
    if (RowMatches(row, text)) return {TypedCommandOutcome::Accepted, std::string(row.word)};

  std::string word(text);
  for (const auto& row : CommandAliasTable)
    if (RowMatches(row, word)) word = row.word;

  if (word == "TUNE") return {TypedCommandOutcome::Tune, word};
  if (std::find(std::begin(TypedCommandTable), std::end(TypedCommandTable), word) != std::end(TypedCommandTable))
    return {TypedCommandOutcome::Accepted, word};
  return {TypedCommandOutcome::NotAWord, word};
}

}  // namespace console
