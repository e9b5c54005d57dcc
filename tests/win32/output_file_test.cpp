// Output files on Windows, run under Wine: the cases every platform shares, an
// old file's attributes kept, nothing left behind by a run that ends early, a
// read-only file replaced only when forced, and read-only still.
// Linked with fopen wrapped by a check that holds every mode to those the
// system's msvcrt.dll documents: Wine's runtime also takes newer letters (such
// as "x") that the system's rejects.
//   velbrik_output_file_test FOLDER     (a scratch folder; it is emptied)
//   velbrik_output_file_test --end-early FOLDER   (the child run by the test)
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tests/support/output_file_cases.h"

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
using velbrik_test::output_files::Files;
using velbrik_test::output_files::Read;

int failures = 0;

void Expect(bool holds, const std::string &what) {
  if (holds) return;
  std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  ++failures;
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

void KeepsAttributesAndLeavesNothingWhenEndedEarly(const fs::path &dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path path = dir / "t.jsonl";
  std::ofstream(path) << "old";
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
  std::string error;
  Expect(velbrik_test::output_files::Write(path, "new", error), "replaced: " + error);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  Expect(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN), "the file stays hidden");

  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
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
  Expect(Read(path) == "new", "the old file is untouched");
  Expect(Files(dir) == "t.jsonl", "files left: " + Files(dir));

  // A read-only file is refused unless forced; forced, it stays read-only
  // while it is written and after its replacement commits.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
  const auto readOnly = [&] { return (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY) != 0; };
  Expect(!standin::OutputFile::Open(path.string(), error), "a read-only file refused");
  auto forced = standin::OutputFile::Open(path.string(), error, standin::OutputFile::Writing::Whole,
                                          standin::OutputFile::ReadOnly::Replaced);
  Expect(forced && readOnly(), "forced, and read-only while written: " + error);
  if (forced) std::fputs("forced", forced->Stream());
  Expect(forced && forced->Commit(error) && Read(path) == "forced" && readOnly(),
         "replaced, read-only still: " + error);
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);  // so that the next run can empty the folder
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "--end-early") == 0) return EndEarly(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path dir = fs::absolute(argv[1]);
  velbrik_test::CheckOutputFiles(dir / "shared", "NUL", Expect);
  KeepsAttributesAndLeavesNothingWhenEndedEarly(dir / "own");
  std::fprintf(stderr, "%d failure(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
