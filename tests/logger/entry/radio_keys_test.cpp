// The radio keys from every field that takes them: "=" and "," in an empty
// callsign field with two radios tune the other radio or swap the two
// radios' frequencies, and "\" switches radios from the callsign field, an
// exchange field and the QSO editor alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/logger/support/logging_world.h"
#include "tests/support/recording_rig.h"

namespace {

using testing_support::LoggingWorld;

// What the rig was asked of its two-radio operations, in order.
std::vector<std::string> RadioOperations(const testing_support::RecordingRig& rig) {
  std::vector<std::string> out;
  for (const std::string& c : rig.calls)
    if (c == "qsy other radio" || c == "take other radio frequency" || c == "switch radio") out.push_back(c);
  return out;
}

TEST(RadioKeys, EachKeyReachesItsRadioOperationFromEveryField) {
  struct Case {
    const char* where;
    std::function<void(LoggingWorld&)> keys;
    std::vector<std::string> operations;
  };
  const Case cases[] = {
      {"empty callsign field",
       [](LoggingWorld& w) { w.screen.type("=,\\"); },
       {"qsy other radio", "take other radio frequency", "switch radio"}},
      {"exchange field",
       [](LoggingWorld& w) {
         w.call("DL1ABC");
         w.screen.type("\\");
         w.line("1");
       },
       {"switch radio"}},
      {"QSO editor",
       [](LoggingWorld& w) {
         w.call("DL1ABC");
         w.line("1");
         w.line("1");  // QSO 1 opens for editing
         w.screen.type("\\");
         w.screen.enter();
       },
       {"switch radio"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    LoggingWorld w(20);
    testing_support::RecordingRig rig;
    w.st.rig = &rig;
    w.st.tk.settings.twoRadios = 1;
    w.load();
    c.keys(w);
    w.end();
    ASSERT_EQ(w.runLogging(), LoggingWorld::kEnded);
    EXPECT_EQ(RadioOperations(rig), c.operations);
  }
}

}  // namespace
