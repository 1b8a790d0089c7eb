// The start-up forms read every field through this one gateway, which hands
// the field variables to field input and reads them back.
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
