// A field of the start-up forms: what it asks of field input and what it was
// left with (the QSO number is the logger's).
#pragma once

#include <string>

namespace logger {

struct LoggerState;

struct FormField {
  std::string text;
  std::string mode = "V";
  int minLen = 0;
  int maxLen = 1;
  int row = 1;  // work-area position, without the screen origin
  int col = 1;
  int cursor = 0;
  int exitCode = 0;  // FieldExitCode
  int keyCode = 0;
  int foreColour = 14;
  int backColour = 1;
};

void ReadFormField(LoggerState& st, FormField& field);

}  // namespace logger
