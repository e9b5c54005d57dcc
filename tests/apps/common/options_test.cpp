// Command lines: each spelling of an option and its value, operands wherever
// they stand, one line for the first fault, and sizes.
#include "apps/common/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace apps {
namespace {

// Each entry is used as a long name, a one-letter spelling (0 for none) and whether the option
// takes a value.
constexpr Option kTable[] = {{"script", 's', true}, {"zoom", 0, true}, {"demo", 0, false}, {"help", 'h', false}};

// What was read, as "name=value flag | operand ...", or the error.
std::string Read(std::vector<const char *> arguments) {
  const CommandLine line = ParseCommandLine(kTable, arguments);
  // The error cases expect only the message, so a failed parse reports no options or operands, not
  // even those read before the fault, as '--demo' before '--frob=1'.
  std::string out = line.error;
  for (const OptionUse &use : line.options)
    out += std::string(use.option->name) + (use.option->takesValue ? "=" + std::string(use.value) : "") + " ";
  // Operands are listed after every option, so "x --demo" reads "demo | x".
  for (const std::string_view operand : line.operands) out += "| " + std::string(operand);
  return out;
}

TEST(CommandLine, ReadsEachSpellingInOrder) {
  // "-sc" attaches "c" to -s, a value-taking option consumes the next argument even if it starts
  // with dashes, a lone "-" is an operand, and "--" makes everything after it an operand.
  const std::pair<std::vector<const char *>, const char *> cases[] = {
      {{"--script", "a", "--zoom=2", "-s", "b", "-sc", "--demo", "-h"}, "script=a zoom=2 script=b script=c demo help "},
      {{"--script=a=b", "--zoom=", "-s", "-", "--script", "--demo"}, "script=a=b zoom= script=- script=--demo "},
      {{"x", "--demo", "-", "--", "--demo", "-s"}, "demo | x| -| --demo| -s"},
      {{"--script"}, "option '--script' needs a value"},
      {{"-s"}, "option '-s' needs a value"},
      {{"--demo=1"}, "option '--demo' takes no value"},
      {{"-hx"}, "option '-h' takes no value"},
      {{"--demo", "--frob=1", "--script"}, "unknown option '--frob=1'"},
      {{"--scr", "a"}, "unknown option '--scr'"},
      {{"-x3"}, "unknown option '-x'"},
  };
  for (const auto &[arguments, read] : cases) EXPECT_EQ(Read(arguments), read) << arguments[0];
}

TEST(CommandLine, SizesAreWidthXHeight) {
  for (const char *text : {"32x2048", "320", "x200", "320x", "31x320", "320x2049", "2x3x4", "320X200"}) {
    int width = 0, height = 0;
    // Only "32x2048" may read, exactly at both bounds; 31 and 2049 fall outside them.
    const bool read = ReadSize(text, 32, 2048, width, height) && width == 32 && height == 2048;
    EXPECT_EQ(read, text == std::string_view("32x2048")) << text;
  }
}

TEST(CommandLine, ByteAmountsTakeUnitsOf1024) {
  const std::pair<const char *, std::int64_t> cases[] = {
      {"0", 0},
      {"1024", 1024},
      {"1K", 1024},
      {"3G", std::int64_t{3} << 30},
      {"4194304T", std::int64_t{1} << 62},
      {"", -1},
      {"G", -1},
      {"1x", -1},
      {"1.5G", -1},
      {"4194305T", -1},
      {"1g", -1},
      {"-1K", -1},
  };
  for (const auto &[text, bytes] : cases) {
    std::int64_t read = -1;
    // A failed read counts as -1. "4194304T" is 2^22 times 2^40, which is 2^62, and one T more is
    // rejected.
    EXPECT_EQ(ReadBytes(text, read) ? read : -1, bytes) << text;
  }
}

}  // namespace
}  // namespace apps
