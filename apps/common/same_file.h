// Outputs that would overwrite an input, or each other, found before any is
// begun: the same file (its device and number, through links) or, for one
// not made yet, the same path once resolved.
#pragma once

#include <span>
#include <string>

namespace apps {

struct NamedPath {
  std::string option;  // how the user gave it: "--trace"
  std::string path;    // '-' (a standard stream) and empty are never a file
};

// The first output that is an input or an earlier output, said in one line
// ("--trace and --script are the same file, s.session"); empty when none is.
// Devices, FIFOs and sockets may be shared.
std::string SameFile(std::span<const NamedPath> inputs, std::span<const NamedPath> outputs);

}  // namespace apps
