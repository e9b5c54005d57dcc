// What both halves of the comparison with the platform's drawing share: the
// commands, and the lines that say which pixels each one changed.
//
// Input, one command a line (blank lines and lines starting with # are
// skipped), each drawn on a blank 64 x 64 surface:
//   ellipse L T R B         Ellipse(L, T, R, B), 1-pixel solid pen, hollow brush
//   line X0 Y0 X1 Y1        MoveToEx(X0, Y0) then LineTo(X1, Y1)
//   pixel X Y               SetPixel(X, Y)
// Each prints one line: the command as read, a colon, then each row that
// changed as " y:x,x,x", rows from the top and columns from the left.
#pragma once

#include <climits>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace gdi_reference {

constexpr int kSide = 64;

struct Command {
  std::string name;
  int v[4] = {};  // its numbers: two for a pixel, four for the others
};

// A known command with as many numbers as it takes, each an int, and nothing after.
inline bool Parse(const std::string &line, Command &command) {
  std::istringstream in(line);
  in >> command.name;
  const int count = command.name == "pixel" ? 2 : command.name == "line" || command.name == "ellipse" ? 4 : 0;
  for (int i = 0; i < count; ++i) {
    long long n = 0;
    if (!(in >> n) || n < INT_MIN || n > INT_MAX) return false;
    command.v[i] = static_cast<int>(n);
  }
  return count > 0 && (in >> std::ws).eof();
}

// Reads the commands from the file argv[1], or standard input; `draw` draws
// one on a blank surface, and `changed(x, y)` tells whether it changed that
// pixel. Returns the exit status: 2 for a file it cannot read or a bad command.
template <typename Draw, typename Changed>
int Run(int argc, char **argv, Draw draw, Changed changed) {
  const char *source = argc > 1 ? argv[1] : "<stdin>";
  std::FILE *in = argc > 1 ? std::fopen(source, "r") : stdin;
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", source);
    return 2;
  }
  char line[256];
  for (int number = 1; std::fgets(line, sizeof line, in); ++number) {
    line[std::strcspn(line, "\r\n")] = 0;
    Command command;
    if (line[0] == 0 || line[0] == '#') continue;
    if (!Parse(line, command)) {
      std::fprintf(stderr, "%s:%d: cannot do \"%s\"\n", source, number, line);
      return 2;
    }
    draw(command);
    std::string rows;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0, any = 0; x < kSide; ++x)
        if (changed(x, y)) rows += (any++ ? "," : " " + std::to_string(y) + ":") + std::to_string(x);
    std::printf("%s:%s\n", line, rows.c_str());
  }
  return 0;
}

}  // namespace gdi_reference
