/*
 * Parses a test script into commands, one line at a time, checking each line's command name,
 * argument count and number ranges. ScriptReader keeps the line count, the current display, a
 * closed flag for each opened display and whether 'end' was seen, so lines must go through one
 * reader in order; ParseScript does this for a whole text. The first error stops parsing and
 * reports its line and message.
 */
#include "standin/core/script.h"

#include <limits>

#include "standin/core/words.h"

namespace standin {
namespace {

// One command's shape: its argument count range, the usage shown in errors, and whether it needs a
// current display.
struct Form {
  const char *name;
  Op op;
  int minArgs;
  int maxArgs;
  const char *usage;
  bool needsDisplay;
};

// The first token is matched by exact name; the names are distinct, so at most one form matches.
const Form forms[] = {
    {"open", Op::Open, 2, 3, "open W H [MODE]", false},
    {"use", Op::Use, 1, 1, "use K", false},
    {"cursor", Op::Cursor, 1, 2, "cursor X [Y]", false},
    {"repaint", Op::Repaint, 0, 1, "repaint [N]", true},
    {"key", Op::Key, 1, 1, "key CODE", true},
    {"button", Op::Button, 2, 2, "button BT EVENT", true},
    {"label", Op::Label, 1, 1, "label BT", true},
    {"menu", Op::Menu, 0, 1, "menu [null]", true},
    {"version", Op::Version, 0, 0, "version", false},
    {"message", Op::Message, 1, 1, "message M", false},
    {"close", Op::Close, 0, 0, "close", true},
    {"end", Op::End, 1, 1, "end unload|exit|opcDLLExit", false},
};

// The ways a session ends, by their names in `end HOW`.
const struct {
  const char *name;
  Ending ending;
} endings[] = {{"unload", Ending::Unload}, {"exit", Ending::Exit}, {"opcDLLExit", Ending::HostExit}};

constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t uint32Max = std::numeric_limits<std::uint32_t>::max();

// Shows at most 40 characters of a token in an error message and marks a cut with '...'.
std::string Quote(std::string_view token) {
  std::string out = "'";
  out.append(token.substr(0, 40));
  if (token.size() > 40) out += "...";
  return out + "'";
}

}  // namespace

bool ScriptReader::Line(std::string_view line, std::vector<Command> &commands, ScriptError &error) {
  // Counted before any check, so blank and comment lines still advance the numbers that errors
  // report.
  const int lineNumber = ++lineNumber_;
  auto fail = [&](std::string message) {
    error = ScriptError{lineNumber, std::move(message)};
    return false;
  };
  {
    // Drops a trailing CR, so files with CRLF endings parse the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > maxLineLength)
      return fail("line too long (more than " + std::to_string(maxLineLength) + " characters)");
    // Everything from the first '#' on is a comment; a line with no '#' keeps its whole length.
    line = line.substr(0, line.find('#'));
    if (std::string problem = PlainTextProblem(line, lineNumber == 1); !problem.empty())
      return fail(std::move(problem));

    const std::vector<std::string_view> tokens = SplitWords(line);
    if (tokens.empty()) return true;

    // Reached only by lines with words, so blank and comment lines may still follow 'end'.
    if (ended_) return fail("nothing may follow 'end'");
    const Form *form = nullptr;
    for (const Form &f : forms)
      if (tokens[0] == f.name) form = &f;
    if (!form) return fail("unknown command " + Quote(tokens[0]));
    const int args = static_cast<int>(tokens.size()) - 1;
    // Example: 'open 5' has 1 argument and fails with "open takes 2 to 3 arguments (open W H
    // [MODE]), got 1".
    if (args < form->minArgs || args > form->maxArgs)
      return fail(
          std::string(form->name) + " takes " +
          (form->minArgs == form->maxArgs ? std::to_string(form->minArgs)
                                          : std::to_string(form->minArgs) + " to " + std::to_string(form->maxArgs)) +
          (form->maxArgs == 1 ? " argument" : " arguments") + " (" + form->usage + "), got " + std::to_string(args));

    Command command{form->op};
    command.line = lineNumber;
    // Reads argument `index` into `value` within [low, high].
    auto number = [&](int index, const char *what, std::int64_t low, std::int64_t high, std::int64_t &value) {
      const std::string_view token = tokens[index];
      if (ReadInteger(token, low, high, value, Digits::DecimalOrHex)) return true;
      error =
          ScriptError{lineNumber, std::string(form->name) + ": " + what + " must be a number from " +
                                      std::to_string(low) + " to " + std::to_string(high) + ", got " + Quote(token)};
      return false;
    };

    switch (form->op) {
      case Op::Open:
        // Each size fits in 16 bits, because the message handler takes the width from the low half
        // of one word and the height from the high half.
        if (!number(1, "W", 0, 65535, command.a) || !number(2, "H", 0, 65535, command.b)) return false;
        if (args == 3 && !number(3, "MODE", 1, int32Max, command.c)) return false;
        break;
      case Op::Use:
        if (!number(1, "K", 0, int32Max, command.a)) return false;
        break;
      case Op::Cursor:
        if (!number(1, "X", int32Min, int32Max, command.a)) return false;
        if (args == 2 && !number(2, "Y", int32Min, int32Max, command.b)) return false;
        break;
      case Op::Repaint:
        // Without N a repaint runs once; N may also be 0.
        command.a = 1;
        if (args == 1 && !number(1, "N", 0, maxRepaints, command.a)) return false;
        break;
      case Op::Key:
        if (!number(1, "CODE", 0, uint32Max, command.a)) return false;
        break;
      case Op::Button:
        if (!number(1, "BT", int32Min, int32Max, command.a) || !number(2, "EVENT", int32Min, int32Max, command.b))
          return false;
        break;
      case Op::Label:
        if (!number(1, "BT", int32Min, int32Max, command.a)) return false;
        break;
      case Op::Menu:
        // A bare 'menu' stays Op::Menu, and 'menu null' becomes Op::MenuNull.
        if (args == 1) {
          if (tokens[1] != "null") return fail("menu: the only argument it takes is 'null', got " + Quote(tokens[1]));
          command.op = Op::MenuNull;
        }
        break;
      case Op::Message:
        if (!number(1, "M", 0, uint32Max, command.a)) return false;
        // Message 1 is the one on which the handler makes a display, so displays can only be made
        // through 'open', which keeps the display numbering right.
        if (command.a == 1) return fail("message: M must not be 1 (opening a display is 'open W H')");
        break;
      case Op::End: {
        bool known = false;
        for (const auto &e : endings)
          if (tokens[1] == e.name) {
            command.a = static_cast<std::int64_t>(e.ending);
            known = true;
          }
        if (!known) return fail("end: HOW is unload, exit or opcDLLExit, got " + Quote(tokens[1]));
        // The 'end' line itself is accepted; only later lines with words fail.
        ended_ = true;
        break;
      }
      default: break;
    }

    // Checked after the arguments, so a bad argument is reported before a missing display.
    if (form->needsDisplay && current_ < 0)
      return fail(std::string(form->name) + ": no display is current (open one, or use one that is open)");
    if (command.op == Op::Open) {
      // Displays are numbered from 0 in the order they are opened, and the new one becomes
      // current: after two opens, 'use 1' selects the second.
      current_ = static_cast<int>(closed_.size());
      closed_.push_back(false);
    } else if (command.op == Op::Use) {
      const auto opened = static_cast<std::int64_t>(closed_.size());
      // The range check has already made command.a at least 0, so only the upper bound is checked
      // here.
      if (command.a >= opened)
        return fail("use: there is no display " + std::to_string(command.a) + " (" + std::to_string(opened) +
                    (opened == 1 ? " was" : " were") + " opened before this line)");
      const int display = static_cast<int>(command.a);  // below `opened`
      if (closed_[display]) return fail("use: display " + std::to_string(display) + " is closed");
      current_ = display;
    } else if (command.op == Op::Close) {
      // current_ is at least 0 here because close needs a display. A closed display stays closed,
      // and 'use' refuses to select it.
      closed_[current_] = true;
      current_ = -1;
    }
    commands.push_back(command);
  }
  return true;
}

bool ParseScript(std::string_view text, std::vector<Command> &commands, ScriptError &error) {
  // Commands from an earlier parse are cleared; after a failure, those from the lines before the
  // error stay in the vector.
  commands.clear();
  ScriptReader reader;
  while (!text.empty()) {
    // A last line without '\n' is read to the end of the text. A trailing '\n' leaves the text
    // empty, so no extra empty line is counted.
    const std::size_t end = text.find('\n');
    if (!reader.Line(text.substr(0, end), commands, error)) return false;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return true;
}

}  // namespace standin
