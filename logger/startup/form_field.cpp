#include "logger/startup/form_field.h"

#include "console/field/field_input.h"
#include "logger/logger_state.h"

namespace logger {

void ReadFormField(LoggerState& st, FormField& field) {
  console::FieldRequest request;
  request.text = field.text;
  request.mode = field.mode;
  request.minLen = field.minLen;
  request.maxLen = field.maxLen;
  request.row = field.row;
  request.col = field.col;
  request.cursor = field.cursor;
  request.qsoNumber = st.nextQsoNumber;
  request.foreColour = field.foreColour;
  request.backColour = field.backColour;
  const console::FieldResult r = console::RunField(st.tk, request);
  field.text = r.text;
  field.cursor = r.cursor;
  // A refused request reads nothing: the codes keep what they came with.
  if (r.refused) return;
  field.exitCode = r.exitCode;
  field.keyCode = r.keyCode;
}

}  // namespace logger
