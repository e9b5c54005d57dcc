#include "apps/common/same_file.h"

#include <filesystem>
#include <vector>

namespace apps {
namespace {

namespace fs = std::filesystem;

// `path` through the links on its way, or as written where it cannot be.
fs::path Resolved(const std::string &path) {
  std::error_code failed;
  const fs::path absolute = fs::absolute(path, failed);
  const fs::path resolved = fs::weakly_canonical(absolute, failed);
  return (failed ? absolute : resolved).lexically_normal();
}

// Whether `a` and `b` name one regular file or, where neither is there yet,
// one path.
bool Same(const std::string &a, const std::string &b) {
  if (a.empty() || b.empty() || a == "-" || b == "-") return false;
  std::error_code failed;
  const fs::file_status status = fs::status(a, failed);
  if (fs::exists(status) && !fs::is_regular_file(status) && !fs::is_directory(status)) return false;
  if (fs::exists(status) && fs::exists(fs::status(b, failed))) return fs::equivalent(a, b, failed);
  return Resolved(a) == Resolved(b);
}

}  // namespace

std::string SameFile(std::span<const NamedPath> inputs, std::span<const NamedPath> outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    std::vector<const NamedPath *> before;
    for (const NamedPath &input : inputs) before.push_back(&input);
    for (std::size_t j = 0; j < i; ++j) before.push_back(&outputs[j]);
    for (const NamedPath *other : before)
      if (Same(outputs[i].path, other->path))
        return outputs[i].option + " and " + other->option + " are the same file, " + outputs[i].path;
  }
  return {};
}

}  // namespace apps
