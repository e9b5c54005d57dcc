// Outputs watched as a program writes them, so that it stops as soon as one
// can take no more: an output whose writing has failed (a full disk, a
// file-size limit), or one written to a disk that has less than a margin
// left free. The free space is not watched for a device, a FIFO or standard
// output, which fill no disk, nor where the platform cannot tell it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "standin/output_file.h"

namespace apps {

class OutputWatch {
 public:
  static constexpr std::int64_t kDefaultMargin = std::int64_t{1} << 30;
  // Bytes an output may grow between looks at the free space.
  static constexpr std::int64_t kStep = std::int64_t{4} << 20;

  // `margin`: the bytes to leave free on each output's disk; 0: none.
  explicit OutputWatch(std::int64_t margin) : margin_(margin) {}

  // Watches `file`, named `name` in messages.
  void Watch(const std::string &name, standin::OutputFile &file);
  // Watches the output named `name` written into `folder`, its bytes so far
  // told by `written`, its files' failures reported by their writer.
  void Watch(const std::string &name, const std::string &folder, std::function<std::int64_t()> written);

  // Empty while every output can take more; else what stops the program. The
  // free space is read at the first look and once an output has grown by
  // kStep since it was last read.
  std::string Check();

 private:
  struct Output {
    std::string name;
    std::FILE *stream = nullptr;  // null for a folder of files
    std::string folder;           // empty when its free space is not watched
    std::function<std::int64_t()> written;
    std::int64_t lookedAt = -kStep;  // its bytes at the last look
  };

  std::int64_t margin_;
  std::vector<Output> outputs_;
};

}  // namespace apps
