// The small text rules everything else stands on: how a trace writes a string,
// how a script's lines are cut and checked, and how the host reads a date.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "standin/core/host.h"
#include "standin/core/json.h"
#include "standin/core/words.h"

namespace {

TEST(JsonString, EscapesQuotesBackslashesAndEveryByteOutsidePrintableAscii) {
  const struct {
    std::string text, json;
  } cases[] = {
      {"plain ~", R"("plain ~")"},       {"a\"b\\c", R"("a\"b\\c")"},
      {"\n\r\t", R"("\n\r\t")"},         {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
      {"\xc3\xa9", R"("\u00c3\u00a9")"}, {std::string(1, '\0'), R"("\u0000")"},
  };
  for (const auto &c : cases) EXPECT_EQ(standin::JsonString(c.text), c.json) << c.json;
}

// Each TakeLine call cuts one line from the front of the view, dropping its "\r\n" or "\n". An
// empty line comes back as "", and a last line without a newline is taken whole, leaving the view
// empty.
TEST(ScriptLines, EndWithOrWithoutACarriageReturnAndHoldOnlyPrintableAsciiAndTabs) {
  std::string_view text = "open 64 64\r\nrepaint\n\nlast";
  for (const char *line : {"open 64 64", "repaint", "", "last"}) EXPECT_EQ(standin::TakeLine(text), line);
  EXPECT_TRUE(text.empty());

  // A tab passes, while 0x7F and a carriage return are refused. With the flag set, a leading
  // byte-order mark gets its own message; without it, its 0xEF is reported like any other stray
  // byte.
  EXPECT_EQ(standin::PlainTextProblem("key\t0x13 ~", true), "");
  EXPECT_EQ(standin::PlainTextProblem("key\x7f", false), "unexpected byte 0x7F (scripts are plain text)");
  EXPECT_EQ(standin::PlainTextProblem("a\rb", false), "unexpected byte 0x0D (scripts are plain text)");
  EXPECT_EQ(standin::PlainTextProblem("\xEF\xBB\xBFopen", true),
            "a UTF-8 byte-order mark (scripts are plain text, without one)");
  EXPECT_EQ(standin::PlainTextProblem("\xEF\xBB\xBFopen", false), "unexpected byte 0xEF (scripts are plain text)");
}

// Only the "Mmm dd yyyy" form, with day 1 to 31 and year 1 to 9999, gives yyyymmdd: "Sep 30 1" is
// 1·10000 + 9·100 + 30 = 10930. Anything else, null included, gives 0.
TEST(DateToInt, ReadsTheCompilersDateFormAndRefusesAnythingElse) {
  const std::pair<const char *, int> cases[] = {
      {"Jan  1 2026", 20260101}, {"Dec 31 9999", 99991231}, {"Sep 30 1", 10930}, {"Jan 32 2026", 0},
      {"Jan 0 2026", 0},         {"Dec 1 10000", 0},        {"Jan 1 0", 0},      {"anF 1 2026", 0},
      {"jan 1 2026", 0},         {"Jan 1 2026x", 0},        {"Jan 1", 0},        {nullptr, 0},
  };
  for (const auto &[date, value] : cases) EXPECT_EQ(standin::DateToInt(date), value) << (date ? date : "null");
}

}  // namespace
