// Output files on Windows, with the platform's own calls and nothing the
// system's C runtime lacks: a file is written under a temporary name beside
// it, made only if no file has that name (CREATE_NEW), and put in place when
// committed: over an old file by ReplaceFileW, keeping the old file's
// attributes and security, else by a move. Its folder is made if missing. A
// device or pipe (NUL, CON, \\.\pipe\...) and "-" are written directly, as
// they go, and so is a file asked for as it goes. Temporaries are removed on
// every failure, and also when the console's Ctrl+C, Ctrl+Break or closing
// ends the program. Everything is written in binary mode, standard output
// included, so no line end becomes CR LF.
#include "standin/output_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "standin/win32/wide_text.h"

namespace standin {

namespace fs = std::filesystem;

namespace {

using win32::Widen;

// The whole path of `path`, for the calls that replace one file by another:
// some versions of ReplaceFileW fail on relative names ("The directory name
// is invalid"). The path as given when it cannot be made whole.
std::wstring WholePath(const std::wstring &path) {
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring whole(n, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), n, whole.data(), nullptr);
  if (written == 0 || written >= n) return path;
  whole.resize(written);
  return whole;
}

std::string SystemMessage(DWORD code) {
  char *message = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<char *>(&message), 0, nullptr);
  std::string text = message ? message : "";
  if (message) LocalFree(message);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  return text.empty() ? "error " + std::to_string(code) : text;
}

std::string Why(const std::string &path) { return path + ": " + SystemMessage(GetLastError()); }

// The temporaries not yet committed; the console's handler reads them from a
// thread of its own.
SRWLOCK temporariesLock = SRWLOCK_INIT;
std::vector<std::wstring> temporaries;

// Folders held for removal, and whether their files go with them.
std::vector<std::pair<std::filesystem::path, bool>> folders;

class Hold {
 public:
  Hold() { AcquireSRWLockExclusive(&temporariesLock); }
  ~Hold() { ReleaseSRWLockExclusive(&temporariesLock); }
  Hold(const Hold &) = delete;
  Hold &operator=(const Hold &) = delete;
};

void Claim(const std::wstring &temporary) {
  Hold hold;
  temporaries.push_back(temporary);
}

void Release(const std::wstring &temporary) {
  Hold hold;
  std::erase(temporaries, temporary);
}

// Ctrl+C, Ctrl+Break, the console closed, logoff or shutdown: the temporaries
// go (they are open for deletion), and the platform then ends the program.
BOOL WINAPI OnConsoleEvent(DWORD) {
  RemoveTemporaries();
  return FALSE;
}

void InstallCleanup() {
  static const bool installed = SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
  (void)installed;
}

// A stream over an open handle, in binary mode; the handle is closed on failure.
std::FILE *StreamOf(HANDLE handle) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE *stream = _fdopen(fd, "wb");
  if (!stream) _close(fd);
  return stream;
}

// The path opened as it is when it names a device or a pipe rather than a file
// on a disk; INVALID_HANDLE_VALUE otherwise.
HANDLE OpenDevice(const std::wstring &path) {
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return handle;
  if (GetFileType(handle) != FILE_TYPE_DISK) return handle;
  CloseHandle(handle);
  return INVALID_HANDLE_VALUE;
}

}  // namespace

void RemoveTemporaries() {
  Hold hold;
  for (const std::wstring &temporary : temporaries) DeleteFileW(temporary.c_str());
  temporaries.clear();
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    std::error_code ignored;
    if (folder->second)
      std::filesystem::remove_all(folder->first, ignored);
    else
      std::filesystem::remove(folder->first, ignored);
  }
  folders.clear();
}

bool HoldTemporaryFolder(const std::string &path, bool withFiles) {
  InstallCleanup();
  Hold hold;
  folders.emplace_back(std::filesystem::u8path(path), withFiles);
  return true;
}

void LetGoTemporaryFolder(const std::string &path) {
  Hold hold;
  std::erase_if(folders, [&](const auto &folder) { return folder.first == std::filesystem::u8path(path); });
}

std::unique_ptr<OutputFile> OutputFile::Open(const std::string &path, std::string &error, Writing how,
                                             ReadOnly readOnly) {
  if (path == "-") {
    _setmode(_fileno(stdout), _O_BINARY);
    return std::unique_ptr<OutputFile>(new OutputFile(path, "", stdout));
  }
  if (path.empty()) {
    error = "an output path must not be empty";
    return nullptr;
  }
  InstallCleanup();
  const std::wstring wide = Widen(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = path + ": is a directory";
    return nullptr;
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    if (readOnly == ReadOnly::Kept) {
      error = path + ": the file is read-only, and is left as it is";
      return nullptr;
    }
    // A file written as it goes is written in place, and so made writable
    // now; one written whole stays read-only until its replacement commits.
    if (how == Writing::AsItGoes) SetFileAttributesW(wide.c_str(), attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
  }
  if (const HANDLE device = OpenDevice(wide); device != INVALID_HANDLE_VALUE) {
    std::FILE *stream = StreamOf(device);
    if (!stream) {
      error = path + ": cannot be written";
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, "", stream));
  }
  if (const fs::path folder = fs::path(wide).parent_path(); !folder.empty()) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    if (failed) {
      error = path + ": cannot make its folder: " + failed.message();
      return nullptr;
    }
  }
  if (how == Writing::AsItGoes) {
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::FILE *stream = handle == INVALID_HANDLE_VALUE ? nullptr : StreamOf(handle);
    if (!stream) {
      error = Why(path);
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, "", stream));
  }
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof letters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix = ".";
    for (int i = 0; i < 6; ++i) suffix += letters[letter(pick)];
    const std::wstring temporary = wide + Widen(suffix);
    // Only a file that is not there yet; open for deletion by anyone, so that
    // the console's handler can remove it while it is being written.
    const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS) continue;
      error = Why(path);
      return nullptr;
    }
    Claim(temporary);
    std::FILE *stream = StreamOf(handle);
    if (!stream) {
      DeleteFileW(temporary.c_str());
      Release(temporary);
      error = path + ": cannot be written";
      return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, path + suffix, stream));
  }
  error = path + ": no free name for a temporary file beside it";
  return nullptr;
}

OutputFile::~OutputFile() {
  if (temporary_.empty()) {
    if (stream_ && stream_ != stdout) std::fclose(stream_);
    return;
  }
  if (stream_) std::fclose(stream_);
  const std::wstring temporary = Widen(temporary_);
  if (!committed_) DeleteFileW(temporary.c_str());
  Release(temporary);
}

bool OutputFile::Commit(std::string &error) {
  const std::string name = path_ == "-" ? "standard output" : path_;
  const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
  if (temporary_.empty()) {
    const bool closed = stream_ == stdout || std::fclose(stream_) == 0;
    if (stream_ != stdout) stream_ = nullptr;
    if (!written || !closed) {
      error = name + ": write failed";
      return false;
    }
    return true;
  }
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!written || !closed) {
    error = name + ": write failed";
    return false;
  }
  const std::wstring temporary = WholePath(Widen(temporary_)), target = WholePath(Widen(path_));
  // Over an old file, the old file's security and creation time stay with the
  // new content, and its attributes (which not every ReplaceFileW keeps) are
  // put back; else the temporary takes the name.
  // A read-only old file (replaced only when forced) is made writable for the
  // moment of the replacement, and read-only again after, whatever happened.
  const DWORD old = GetFileAttributesW(target.c_str());
  if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY))
    SetFileAttributesW(target.c_str(), old & ~DWORD{FILE_ATTRIBUTE_READONLY});
  const bool replaced = old != INVALID_FILE_ATTRIBUTES
                            ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                           nullptr, nullptr) != 0
                            : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
  const DWORD why = GetLastError();
  if (old != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(target.c_str(), old);
  if (!replaced) {
    SetLastError(why);
    error = Why(path_);
    return false;
  }
  committed_ = true;
  Release(temporary);
  return true;
}

}  // namespace standin
