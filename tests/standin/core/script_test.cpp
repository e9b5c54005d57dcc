// Session scripts: where and why a bad one is refused (what a well-formed one
// does is the digest set's, its every command traced); and numbers as scripts
// and command lines write them, every form and the ones refused.
#include "standin/core/script.h"

#include <gtest/gtest.h>

#include <limits>

#include "standin/core/words.h"

namespace standin {
namespace {

// One refused script: its text, the line the refusal must name, and a fragment the error message
// must contain.
struct BadCase {
  std::string text;
  int line;
  const char *message;
};

TEST(ScriptTest, ABadLineIsRefusedWithItsNumberAndTheFault) {
  using namespace std::string_literals;
  const BadCase cases[] = {
      {"frobnicate", 1, "unknown command 'frobnicate'"},
      {"open 320", 1, "open takes 2 to 3 arguments (open W H [MODE]), got 1"},
      {"open 320 200 0", 1, "MODE must be a number from 1 to 2147483647, got '0'"},
      {"open 65536 200", 1, "W must be a number from 0 to 65535, got '65536'"},
      {"open 320 200\ncursor 2147483648", 2, "X must be a number from -2147483648 to 2147483647"},
      {"open 320 200\ncursor 1 2 3", 2, "cursor takes 1 to 2 arguments (cursor X [Y]), got 3"},
      {"open 320 200\nrepaint 1000001", 2, "N must be a number from 0 to 1000000"},
      {"open 320 200\nkey 0x100000000", 2, "CODE must be a number from 0 to 4294967295"},
      {"open 320 200\nmenu nul", 2, "the only argument it takes is 'null'"},
      {"message 1", 1, "M must not be 1"},
      {"version 2", 1, "version takes 0 arguments"},
      {"repaint", 1, "repaint: no display is current"},
      {"open 1 1\nclose\nkey 19", 3, "key: no display is current"},
      {"open 1 1\nuse 1", 2, "use: there is no display 1 (1 was opened before this line)"},
      {"end", 1, "end takes 1 argument (end unload|exit|opcDLLExit), got 0"},
      {"end quit", 1, "end: HOW is unload, exit or opcDLLExit, got 'quit'"},
      {"open 1 1\nend exit\nrepaint", 3, "nothing may follow 'end'"},
      {"end unload\n\n# a comment is no command\nversion", 4, "nothing may follow 'end'"},
      {"open 1 1\nopen 2 2\nuse 0\nclose\nuse 0", 5, "use: display 0 is closed"},
      {"open 1 1\nrepaint 1\x01", 2, "unexpected byte 0x01"},
      {"open 1 1\n\xff\xfe", 2, "unexpected byte 0xFF"},
      {"open 1 1\nlabel 1\0"s, 2, "unexpected byte 0x00"},
      {"\xEF\xBB\xBFopen 1 1", 1, "a UTF-8 byte-order mark"},
      {"version\n" + std::string(5000, ' ') + "version\n", 2, "line too long"},
  };
  for (const BadCase &c : cases) {
    std::vector<Command> commands;
    ScriptError error;
    // The text is streamed with each expectation so that a failure names the script that caused
    // it.
    EXPECT_FALSE(ParseScript(c.text, commands, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    // Only a fragment is matched, so a message may carry more around it, such as the argument that
    // was refused.
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.text << " -> " << error.message;
  }
}

// ReadInteger accepts only text naming a value from low to high in the chosen digits. Leading
// zeros are allowed ("007" gives 7), and so are either case of x and of hex digits ("0XaB" gives
// 171). Signs other than a leading minus, spaces, empty text, "-0" and values past int64 are
// refused.
TEST(Words, IntegersWithinTheirRange) {
  constexpr auto kHex = Digits::DecimalOrHex, kDec = Digits::Decimal;
  // Negating kMin + 1 gives the int64 maximum without overflow: -(-9223372036854775807) is
  // 9223372036854775807.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min(), kMax = -(kMin + 1);
  const struct {
    std::int64_t low, high;
    Digits digits;
    std::vector<std::pair<const char *, std::int64_t>> good;
    std::vector<const char *> bad;
  } ranges[] = {
      {0, 10, kDec, {{"0", 0}, {"10", 10}, {"007", 7}}, {"11", "-0", "-1", "+1", " 1", "1 ", "", "1.5", "0x1"}},
      {-5, 5, kDec, {{"-5", -5}, {"5", 5}}, {"-6", "6", "-", "--1", "18446744073709551617"}},
      {-9, -3, kDec, {{"-4", -4}}, {"4"}},
      {0, 255, kHex, {{"0x1F", 31}, {"0XaB", 171}, {"0xff", 255}, {"12", 12}}, {"0x100", "0x", "0xg", "-1"}},
      {-16, 0, kHex, {{"-0x10", -16}}, {"-0x11"}},
      {kMin, kMax, kDec, {{"9223372036854775807", kMax}, {"-9223372036854775808", kMin}}, {"99999999999999999999"}},
  };
  // One value is shared by every read so that the last check can see that refused reads leave it
  // untouched.
  std::int64_t value = 0;
  for (const auto &r : ranges) {
    for (const auto &[text, expected] : r.good)
      EXPECT_TRUE(ReadInteger(text, r.low, r.high, value, r.digits) && value == expected) << text;
    for (const char *text : r.bad) EXPECT_FALSE(ReadInteger(text, r.low, r.high, value, r.digits)) << text;
  }
  EXPECT_EQ(value, kMin);  // what the last good read gave: refused reads keep it
}

TEST(Words, DecimalFractions) {
  double value = 0;
  for (const char *good : {"0.05", ".5", "5e-2", "1"}) EXPECT_TRUE(ReadDecimal(good, 0.001, 1, value)) << good;
  for (const char *bad : {"0", "1.0001", "nan", "inf", "+0.5", "0.5 ", "", "0x0.1p0"})
    EXPECT_FALSE(ReadDecimal(bad, 0.001, 1, value)) << bad;
  // "1" is the last good read, at the range's inclusive upper end; none of the refused texts after
  // it change the value.
  EXPECT_EQ(value, 1.0);
}

}  // namespace
}  // namespace standin
