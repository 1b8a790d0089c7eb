// Field input in a real terminal: tmux runs a start-up style prompt and the
// test types into it as an operator would.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/tmux_session.h"

namespace {

using testing_support::DecodeUtf8;
using testing_support::TmuxOptions;
using testing_support::TmuxSession;

std::string ReadResult(const std::string& path) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    if (!text.empty() && text.back() == '\n') {
      text.pop_back();
      return text;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

// Text of a screen row from a 1-based column on.
std::string At(const std::vector<std::string>& screen, int row, int col, size_t length) {
  if (static_cast<size_t>(row) > screen.size()) return {};
  std::u32string line = DecodeUtf8(screen[static_cast<size_t>(row - 1)]);
  std::string out;
  for (size_t i = static_cast<size_t>(col - 1); i < line.size() && out.size() < length; ++i)
    out += line[i] < 128 ? static_cast<char>(line[i]) : '?';
  return out;
}

class FieldPrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    work_ = testing_support::MakeScratchDirectory("qmt-field");
    ASSERT_FALSE(work_.empty());
    result_ = work_ + "/result";
    TmuxOptions options;
    options.cols = 80;
    options.rows = 26;
    options.workDir = work_;
    options.command = {FIELD_PROMPT_BINARY, result_};
    session_ = std::make_unique<TmuxSession>(options);
    ASSERT_TRUE(session_->started());
    ASSERT_TRUE(session_->waitForText("Contest Name")) << "the prompt never appeared";
  }
  void TearDown() override {
    session_.reset();
    if (!work_.empty()) testing_support::RemoveScratchDirectory(work_);
  }
  bool fieldShows(const std::string& text) const {
    return session_->waitFor([&](const std::vector<std::string>& s) { return At(s, 6, 20, 8) == text; }, 5000);
  }

  std::string work_;
  std::string result_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(FieldPrompt, EchoesBackspaceAndEscThenEnterHandsBackTheText) {
  EXPECT_TRUE(fieldShows("........"));
  session_->typeText("zqa");
  EXPECT_TRUE(fieldShows("ZQA.....")) << "typed letters are echoed upper-cased";
  session_->sendKeys({"BSpace"});
  EXPECT_TRUE(fieldShows("ZQ......"));
  session_->sendKeys({"Escape"});
  EXPECT_TRUE(fieldShows("........")) << "Esc clears the field";
  session_->sendKeys({"Escape"});
  EXPECT_TRUE(fieldShows("ZQ......")) << "a second Esc brings the text back";
  session_->typeText("ssb09");
  EXPECT_TRUE(fieldShows("ZQSSB09."));
  session_->sendKeys({"Enter"});
  EXPECT_EQ(ReadResult(result_), "1 ZQSSB09");
}

TEST_F(FieldPrompt, UpArrowLeavesAStartupField) {
  session_->typeText("abc");
  EXPECT_TRUE(fieldShows("ABC....."));
  session_->sendKeys({"Up"});
  EXPECT_EQ(ReadResult(result_), "4 ABC");
}

}  // namespace
