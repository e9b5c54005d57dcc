/*
 * Keeps a list of watched outputs and, on each Check, reports the first that has failed a write or
 * whose disk has fallen below the free-space margin. A file watched through its stream is measured
 * with ftell; a folder of files is measured by a count its caller supplies. Free space comes from
 * the platform's freeSpace hook, asked again only once an output has grown by kStep.
 */
#include "apps/common/output_watch.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "standin/platform.h"

namespace apps {

namespace fs = std::filesystem;

void OutputWatch::Watch(const std::string &name, standin::OutputFile &file) {
  const std::string &path = file.Path();
  std::FILE *stream = file.Stream();
  std::error_code failed;
  const fs::file_status status = fs::status(path, failed);
  // Standard output, or a device, FIFO or socket: no file on a disk.
  const bool onDisk = path != "-" && !(fs::exists(status) && !fs::is_regular_file(status));
  const fs::path folder = fs::path(path).parent_path();
  outputs_.push_back({name, stream,
                      !onDisk          ? ""
                      : folder.empty() ? "."
                                       : folder.string(),
                      [stream] { return std::int64_t{std::ftell(stream)}; }});
}

void OutputWatch::Watch(const std::string &name, const std::string &folder, std::function<std::int64_t()> written) {
  outputs_.push_back({name, nullptr, folder, std::move(written)});
}

std::string OutputWatch::Check() {
  const auto freeSpace = standin::ThePlatform().freeSpace;
  for (Output &output : outputs_) {
    // A write that failed failed for good: flushed again, it says why.
    if (output.stream && std::ferror(output.stream)) {
      // errno is cleared first, so a value left over from an earlier call is not reported as this
      // failure's cause.
      errno = 0;
      std::fflush(output.stream);
      return output.name + ": write failed" + (errno ? std::string(": ") + std::strerror(errno) : "");
    }
    if (margin_ == 0 || !freeSpace || output.folder.empty()) continue;
    const std::int64_t written = output.written();
    // lookedAt starts at -kStep, so an output at 0 bytes or more is already kStep past it, and the
    // first look always reads free space. A negative count, as from a failing ftell, also forces a
    // look.
    if (written >= 0 && written - output.lookedAt < kStep) continue;
    output.lookedAt = written;
    const std::int64_t free = freeSpace(output.folder);
    if (free < 0 || free >= margin_) continue;
    const auto amount = [](std::int64_t bytes) {
      return bytes >= std::int64_t{1} << 20 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
    };
    return output.name + ": stopped before its disk fills: " + amount(free) + " free, under the " + amount(margin_) +
           " to keep free (--min-free)";
  }
  return {};
}

}  // namespace apps
