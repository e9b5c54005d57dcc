/*
 * Reads a script a byte at a time from a file, or standard input for "-", handing each line
 * without its newline to one ScriptReader and stopping at the first line it rejects.
 */
#include "apps/run/script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace apps {

bool ReadScript(const std::string &path, std::vector<standin::Command> &commands, standin::ScriptError &fault,
                std::string &error) {
  commands.clear();
  std::error_code ignored;
  // Refused up front, with its own message, before any open is tried.
  if (path != "-" && std::filesystem::is_directory(path, ignored)) {
    error = path + ": is a directory";
    return false;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(
      path == "-" ? stdin : std::fopen(path.c_str(), "rb"),
      [](std::FILE *f) { return f == stdin ? 0 : std::fclose(f); });
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  standin::ScriptReader reader;
  std::string line;
  for (int c; (c = std::getc(file.get())) != EOF;) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
      // A line too long is refused as soon as it is (a CR may still end it).
      if (line.size() > standin::maxLineLength + 1) return reader.Line(line, commands, fault);
      continue;
    }
    if (!reader.Line(line, commands, fault)) return false;
    line.clear();
  }
  if (std::ferror(file.get())) {
    error = path + ": read failed";
    return false;
  }
  // A last line without a newline is still checked; a file ending in a newline sends no extra
  // empty line.
  return line.empty() || reader.Line(line, commands, fault);
}

}  // namespace apps
