// Output files as every platform's programs write them, for the POSIX suite
// and for the Win32 one under Wine: new files, a file replaced, folders made
// for them (one replaced by a relative name); the old file untouched until a new one is committed; a log written
// as it goes; the null device written directly; what cannot be a file refused
// with what is wrong; and nothing left beside them.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "standin/output_file.h"

namespace velbrik_test {

namespace output_files {

namespace fs = std::filesystem;

inline std::string Read(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file and folder under `dir`, sorted, separated by spaces.
inline std::string Files(const fs::path &dir) {
  std::vector<std::string> names;
  for (const auto &entry : fs::recursive_directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string listed;
  for (const std::string &name : names) listed += (listed.empty() ? "" : " ") + name;
  return listed;
}

inline bool Write(const fs::path &path, const std::string &text, std::string &error) {
  auto file = standin::OutputFile::Open(path.string(), error);
  if (!file) return false;
  std::fputs(text.c_str(), file->Stream());
  return file->Commit(error);
}

}  // namespace output_files

// Runs the cases in `dir` (emptied first); `expect` reports each check.
// `null` is the platform's null device.
inline void CheckOutputFiles(const std::filesystem::path &dir, const std::string &null,
                             const std::function<void(bool holds, const std::string &what)> &expect) {
  using namespace output_files;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path old = dir / "old.jsonl";
  std::ofstream(old) << "old";
  const struct {
    fs::path path;
    const char *text;
  } written[] = {{dir / "new.jsonl", "new\n"},
                 {"old.jsonl", "replaced\n"},  // by its name in the working folder
                 {dir / "a" / "b" / "deep.jsonl", "deep\n"}};
  const fs::path home = fs::current_path();
  fs::current_path(dir);
  for (const auto &c : written) {
    std::string error;
    expect(Write(c.path, c.text, error), c.path.string() + " written: " + error);
    expect(Read(c.path) == c.text, c.path.string() + " holds \"" + Read(c.path) + "\"");
  }
  fs::current_path(home);
  {
    std::string error;
    auto file = standin::OutputFile::Open(old.string(), error);
    expect(file != nullptr, "opened: " + error);
    if (file) std::fputs("never committed", file->Stream());
  }
  expect(Read(old) == "replaced\n", "the old file is untouched by an uncommitted write");

  std::string error;
  auto log = standin::OutputFile::Open((dir / "log.txt").string(), error, standin::OutputFile::Writing::AsItGoes);
  expect(log != nullptr, "opened as it goes: " + error);
  if (log) {
    std::fputs("line\n", log->Stream());
    std::fflush(log->Stream());
    expect(Read(dir / "log.txt") == "line\n", "written as it goes: \"" + Read(dir / "log.txt") + "\"");
    expect(log->Commit(error), "committed: " + error);
  }
  expect(Write(null, "gone\n", error) && !fs::is_regular_file(null), null + " written, and still a device: " + error);

  std::ofstream(dir / "file") << "x";
  const struct {
    std::string path;
    const char *message;
  } refused[] = {{dir.string(), "is a directory"},
                 {(dir / "file" / "t.jsonl").string(), "cannot make its folder"},
                 {"", "must not be empty"}};
  for (const auto &c : refused) {
    expect(standin::OutputFile::Open(c.path, error) == nullptr, "'" + c.path + "' refused");
    expect(error.find(c.message) != std::string::npos, "'" + c.path + "': " + error);
  }
  expect(Files(dir) == "a b deep.jsonl file log.txt new.jsonl old.jsonl", "files left: " + Files(dir));
}

}  // namespace velbrik_test
