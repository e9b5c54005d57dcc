/*
 * Parses GNU-style arguments against an option table in one left-to-right pass, and reads the size
 * and byte-count values the options take. ParseCommandLine sorts each argument into operands or
 * matched options, and stops at the first fault. ReadSize and ReadBytes leave range checking to
 * standin::ReadInteger.
 */
#include "apps/common/options.h"

#include "standin/core/words.h"

namespace apps {

CommandLine ParseCommandLine(std::span<const Option> table, std::span<const char *const> arguments) {
  CommandLine line;
  // A fault returns a fresh CommandLine holding only the message, so a failed parse carries no
  // options or operands read before it.
  const auto fail = [](const std::string &message) {
    CommandLine failed;
    failed.error = message;
    return failed;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--") {
      line.operands.insert(line.operands.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           arguments.end());
      break;
    }
    // A lone "-" has size 1, so it is an operand, as is anything not starting with '-'.
    if (argument.size() < 2 || argument[0] != '-') {
      line.operands.push_back(argument);
      continue;
    }
    // The option's spelling as written ("--name" or "-x"), and a value joined to it.
    const bool isLong = argument[1] == '-';
    // A short option's value starts right after its letter, so "-w640" gives joint 2 and value
    // "640". A long option splits at '='; with no '=', npos keeps the whole argument as its
    // spelling.
    const std::size_t joint = isLong ? argument.find('=') : 2;
    const std::string_view spelling = argument.substr(0, joint);
    const Option *option = nullptr;
    for (const Option &o : table)
      if (isLong ? spelling.substr(2) == o.name : (o.letter != 0 && argument[1] == o.letter)) option = &o;
    if (!option) return fail("unknown option '" + std::string(isLong ? argument : spelling) + "'");
    OptionUse use{option, {}};
    if (joint < argument.size()) {
      if (!option->takesValue) return fail("option '" + std::string(spelling) + "' takes no value");
      // A long option skips its '=', so "--size=640x480" yields "640x480" and "--size=" yields an
      // empty value.
      use.value = argument.substr(joint + (isLong ? 1 : 0));
    } else if (option->takesValue) {
      if (i + 1 == arguments.size()) return fail("option '" + std::string(spelling) + "' needs a value");
      use.value = arguments[++i];
    }
    line.options.push_back(use);
  }
  return line;
}

bool ReadSize(std::string_view text, int low, int high, int &width, int &height) {
  const std::size_t x = text.find('x');
  return x != std::string_view::npos && standin::ReadInteger(text.substr(0, x), low, high, width) &&
         standin::ReadInteger(text.substr(x + 1), low, high, height);
}

bool ReadBytes(std::string_view text, std::int64_t &bytes) {
  constexpr std::string_view kUnits = "KMGT";
  int shift = 0;
  if (const std::size_t unit = text.empty() ? std::string_view::npos : kUnits.find(text.back());
      unit != std::string_view::npos) {
    // Each unit adds 10 bits: K shifts by 10, M by 20, G by 30 and T by 40.
    shift = 10 * static_cast<int>(unit + 1);
    text.remove_suffix(1);
  }
  std::int64_t number = 0;
  // The upper bound is the 2^62 limit shifted down, so the shifted result stays within it. For
  // "4T", 2^62 >> 40 is 2^22, which allows 4 and gives 2^42 bytes.
  if (!standin::ReadInteger(text, 0, (std::int64_t{1} << 62) >> shift, number)) return false;
  bytes = number << shift;
  return true;
}

}  // namespace apps
