// An output file that appears whole or not at all. A regular file, or a path
// that does not exist yet, is written under a temporary name beside it and
// renamed into place only when committed, keeping the old file's permissions;
// its folders are made if missing. A file its user may not write, or marked
// read-only, is not replaced unless asked to be. A symlink is written through
// to its target. A device, FIFO or socket, and "-" (standard output, kept for
// this output alone where the platform can), are written directly, as they
// go. Temporaries, and the folders made for them, are removed on every
// failure, and also when the program is ended by SIGINT, SIGTERM, SIGHUP or a
// fatal signal. A file asked for as it goes (a log a developer follows with
// tail -f) is written directly.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace standin {

class OutputFile {
 public:
  enum class Writing { Whole, AsItGoes };
  enum class ReadOnly { Kept, Replaced };  // what becomes of a file its user may not write
  static std::unique_ptr<OutputFile> Open(const std::string &path, std::string &error, Writing how = Writing::Whole,
                                          ReadOnly readOnly = ReadOnly::Kept);
  ~OutputFile();  // an uncommitted temporary is removed
  OutputFile(const OutputFile &) = delete;
  OutputFile &operator=(const OutputFile &) = delete;

  std::FILE *Stream() { return stream_; }
  // Where the output goes in the end.
  const std::string &Path() const { return path_; }
  bool Commit(std::string &error);

 private:
  // `target` opened with open(2)'s `flags` and written as it goes; errors name `path`.
  static std::unique_ptr<OutputFile> Direct(const std::string &target, int flags, const std::string &path,
                                            std::string &error);
  OutputFile(std::string path, std::string temporary, std::FILE *stream)
      : path_(std::move(path)), temporary_(std::move(temporary)), stream_(stream) {}
  std::string path_;
  std::string temporary_;  // empty when written directly
  std::FILE *stream_;
  bool committed_ = false;
  std::vector<std::string> madeFolders_;  // for the temporary, outermost first; removed unless committed
};

// Removes every uncommitted temporary now: for a program about to end abruptly.
// Safe in a signal handler.
void RemoveTemporaries();

// A folder the program made for its own use, which RemoveTemporaries removes
// too (after any held later), with the files in it when `withFiles`, until it
// is let go. Held at most a few at a time; false when there is no room.
bool HoldTemporaryFolder(const std::string &path, bool withFiles);
void LetGoTemporaryFolder(const std::string &path);

// Reads a whole file, or standard input for "-"; false with `error` on failure
// (POSIX: what velbrik-play reads its event scripts with).
bool ReadFile(const std::string &path, std::string &text, std::string &error);

}  // namespace standin
