// A session script read from a file or standard input a line at a time, each
// line checked as it comes, so that the first bad line is reported before
// more is read (standard input may never end).
#pragma once

#include <string>
#include <vector>

#include "standin/core/script.h"

namespace apps {

// False with `error` when the file cannot be read, or with `fault` (its line
// and what is wrong) at the first bad line.
bool ReadScript(const std::string &path, std::vector<standin::Command> &commands, standin::ScriptError &fault,
                std::string &error);

}  // namespace apps
