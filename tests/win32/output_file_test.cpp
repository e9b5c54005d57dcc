// Output files on Windows, run under Wine: whole or not at all, an old file's
// attributes kept, devices written directly, nothing left behind by a run that
// ends early. Linked with fopen wrapped by a check that holds every mode to
// those the system's msvcrt.dll documents: Wine's runtime also takes newer
// letters (such as "x") that the system's rejects.
//   velbrik_output_file_test FOLDER     (a scratch folder; it is emptied)
//   velbrik_output_file_test --end-early FOLDER   (the child run by the test)
#include "standin/output_file.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
std::FILE *__real_fopen(const char *path, const char *mode);

// msvcrt.dll: r, w or a first, then '+', 'b', 't', 'c', 'n', 'S', 'R', 'T',
// 'D' in any order; anything else is EINVAL.
std::FILE *__wrap_fopen(const char *path, const char *mode) {
  if (!mode || mode[0] == '\0' || !std::strchr("rwa", mode[0]) || mode[std::strspn(mode + 1, "+btcnSRTD") + 1]) {
    std::fprintf(stderr, "fopen(\"%s\", \"%s\"): a mode the system's msvcrt.dll rejects\n", path, mode);
    errno = EINVAL;
    return nullptr;
  }
  return __real_fopen(path, mode);
}
}

namespace {

namespace fs = std::filesystem;

int failures = 0;

void Expect(bool holds, const std::string &what) {
  if (holds) return;
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  ++failures;
}

std::string Slurp(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every file and folder under `dir`, sorted, separated by spaces.
std::string Files(const fs::path &dir) {
  std::vector<std::string> names;
  for (const auto &entry : fs::recursive_directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string listed;
  for (const std::string &name : names) listed += (listed.empty() ? "" : " ") + name;
  return listed;
}

bool Write(const std::string &path, const std::string &text, std::string &error) {
  auto file = standin::OutputFile::Open(path, error);
  if (!file) return false;
  std::fputs(text.c_str(), file->Stream());
  return file->Commit(error);
}

void Fresh(const fs::path &dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
}

// A run that ends while its output is half written, as Ctrl+C ends it: the
// console's handler removes the temporaries and the platform ends the process,
// with no destructor run.
int EndEarly(const fs::path &dir) {
  std::string error;
  auto file = standin::OutputFile::Open((dir / "t.jsonl").string(), error);
  if (!file) return 2;
  std::fputs("half", file->Stream());
  std::fflush(file->Stream());
  standin::RemoveTemporaries();
  TerminateProcess(GetCurrentProcess(), 130);
  return 1;
}

void WritesWholeFiles(const fs::path &dir) {
  Fresh(dir);
  const fs::path old = dir / "old.jsonl";
  std::ofstream(old) << "old";
  SetFileAttributesW(old.c_str(), FILE_ATTRIBUTE_HIDDEN);
  const struct {
    fs::path path;
    const char *text;
  } cases[] = {{dir / "new.jsonl", "new\n"}, {old, "replaced\n"}, {dir / "a" / "b" / "deep.jsonl", "deep\n"}};
  for (const auto &c : cases) {
    std::string error;
    Expect(Write(c.path.string(), c.text, error), c.path.string() + " written: " + error);
    Expect(Slurp(c.path) == c.text, c.path.string() + " holds \"" + Slurp(c.path) + "\"");
  }
  const DWORD attributes = GetFileAttributesW(old.c_str());
  Expect(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN), "the old file stays hidden");
  Expect(Files(dir) == "a b deep.jsonl new.jsonl old.jsonl", "files left: " + Files(dir));
}

void KeepsTheOldFileUntilCommitted(const fs::path &dir) {
  Fresh(dir);
  const fs::path path = dir / "t.jsonl";
  std::ofstream(path) << "old";
  {
    std::string error;
    auto file = standin::OutputFile::Open(path.string(), error);
    Expect(file != nullptr, "opened: " + error);
    if (file) std::fputs("never committed", file->Stream());
    Expect(Slurp(path) == "old", "the old file is untouched while writing");
  }
  Expect(Slurp(path) == "old", "the old file is untouched after an uncommitted write");
  Expect(Files(dir) == "t.jsonl", "files left: " + Files(dir));
}

void WritesAsItGoes(const fs::path &dir) {
  Fresh(dir);
  const fs::path path = dir / "log.txt";
  std::string error;
  auto file = standin::OutputFile::Open(path.string(), error, standin::OutputFile::Writing::AsItGoes);
  Expect(file != nullptr, "opened as it goes: " + error);
  if (!file) return;
  std::fputs("line\n", file->Stream());
  std::fflush(file->Stream());
  Expect(Slurp(path) == "line\n", "written as it goes: \"" + Slurp(path) + "\"");
  Expect(file->Commit(error), "committed: " + error);
  Expect(Files(dir) == "log.txt", "files left: " + Files(dir));
}

void WritesDevicesDirectly(const fs::path &dir) {
  Fresh(dir);
  std::string error;
  Expect(Write("NUL", "gone\n", error), "NUL written: " + error);
  Expect(Files(dir).empty(), "files left: " + Files(dir));
}

void RefusesWhatCannotBeAFile(const fs::path &dir) {
  Fresh(dir);
  std::ofstream(dir / "file") << "x";
  const struct {
    std::string path;
    const char *message;
  } cases[] = {{dir.string(), "is a directory"},
               {(dir / "file" / "t.jsonl").string(), "cannot make its folder"},
               {"", "must not be empty"}};
  for (const auto &c : cases) {
    std::string error;
    Expect(standin::OutputFile::Open(c.path, error) == nullptr, "'" + c.path + "' refused");
    Expect(error.find(c.message) != std::string::npos, "'" + c.path + "': " + error);
  }
  Expect(Files(dir) == "file", "files left: " + Files(dir));
}

void LeavesNothingWhenEndedEarly(const fs::path &dir, const wchar_t *self) {
  Fresh(dir);
  std::ofstream(dir / "t.jsonl") << "old";
  std::wstring command = L"\"" + std::wstring(self) + L"\" --end-early \"" + dir.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  Expect(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child),
         "the child started");
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  Expect(status == 130, "the child ended early: " + std::to_string(status));
  Expect(Slurp(dir / "t.jsonl") == "old", "the old file is untouched");
  Expect(Files(dir) == "t.jsonl", "files left: " + Files(dir));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "--end-early") == 0) return EndEarly(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path dir = fs::absolute(argv[1]);
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  WritesWholeFiles(dir / "whole");
  KeepsTheOldFileUntilCommitted(dir / "uncommitted");
  WritesAsItGoes(dir / "as-it-goes");
  WritesDevicesDirectly(dir / "devices");
  RefusesWhatCannotBeAFile(dir / "refused");
  LeavesNothingWhenEndedEarly(dir / "ended-early", self);
  std::fprintf(stderr, "%d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
