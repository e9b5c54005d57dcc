// Output files on POSIX systems, and on node's file system for the browser
// build's runner (standin/output_file.h).
#include "standin/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "standin/platform.h"

namespace standin {
namespace {

// The temporaries not yet committed, in fixed storage a signal handler can
// read: a slot is in use while its first byte is not 0.
constexpr int kSlots = 16;
char temporaries[kSlots][PATH_MAX + 16];

int Claim(const std::string &path) {
  for (int i = 0; i < kSlots; ++i) {
    if (temporaries[i][0] != 0) continue;
    std::memcpy(temporaries[i], path.c_str(), path.size() + 1);
    return i;
  }
  return -1;
}

void Release(const std::string &path) {
  for (auto &slot : temporaries)
    if (path == slot) slot[0] = 0;
}

// Folders held, the same way; the last byte of a slot says whether its files go too.
constexpr int kFolders = 8;
char folders[kFolders][PATH_MAX + 16];

// The files of folder `path` and then the folder, with calls safe in a signal
// handler: the folder's entries read by getdents64, no allocation.
void RemoveFolder(const char *path, bool withFiles) {
  if (withFiles) {
    const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
      alignas(8) char buffer[4096];
      long size;
      while ((size = getdents64(fd, reinterpret_cast<dirent64 *>(buffer), sizeof buffer)) > 0)
        for (long at = 0; at < size;) {
          const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
          if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            unlinkat(fd, entry->d_name, 0);
          at += entry->d_reclen;
        }
      close(fd);
    }
  }
  rmdir(path);
}

void OnSignal(int signal) {
  RemoveTemporaries();
  // Then end as the signal would have ended the program.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
  raise(signal);
}

// Once: clean up on the signals that end a program, and let a write past the
// file-size limit fail as a write (EFBIG) instead of killing the program.
void InstallCleanup() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    struct sigaction old {};
    sigaction(s, nullptr, &old);
    if (old.sa_handler != SIG_DFL) continue;  // someone else's, or ignored on purpose
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(s, &action, nullptr);
  }
  signal(SIGXFSZ, SIG_IGN);
}

std::string Why(const std::string &path) { return path + ": " + std::strerror(errno); }

// The folders made for an output, outermost first, each held for the signal
// handler until let go or removed again (only while empty: nothing of the
// user's goes with them).
class FoldersMade {
 public:
  FoldersMade() = default;
  ~FoldersMade() { Remove(folders_); }
  FoldersMade(const FoldersMade &) = delete;
  FoldersMade &operator=(const FoldersMade &) = delete;

  // Makes `folder` and whatever of its path is missing; false with `failure`.
  bool Make(const std::filesystem::path &folder, std::error_code &failure) {
    namespace fs = std::filesystem;
    std::vector<std::string> missing;
    std::error_code ignored;
    for (fs::path at = folder; !at.empty() && !fs::exists(fs::symlink_status(at, ignored)); at = at.parent_path()) {
      missing.insert(missing.begin(), at.string());
      if (at == at.parent_path()) break;
    }
    if (missing.empty() && !fs::is_directory(folder, ignored)) {
      failure = std::make_error_code(std::errc::not_a_directory);
      return false;
    }
    for (const std::string &path : missing) {
      if (mkdir(path.c_str(), 0777) != 0) {
        if (errno == EEXIST) continue;  // reached by another way, such as "x/.."
        failure = std::error_code(errno, std::generic_category());
        return false;
      }
      HoldTemporaryFolder(path, false);
      folders_.push_back(path);
    }
    return true;
  }
  // The folders, now the output's to remove or keep.
  std::vector<std::string> Take() { return std::move(folders_); }
  // Lets the folders be, for good.
  static void Keep(std::vector<std::string> &made) {
    for (const std::string &path : made) LetGoTemporaryFolder(path);
    made.clear();
  }
  static void Remove(std::vector<std::string> &made) {
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
      LetGoTemporaryFolder(*folder);
      rmdir(folder->c_str());
    }
    made.clear();
  }

 private:
  std::vector<std::string> folders_;
};

// Why an existing file is not to be replaced: its user may not write it, or
// its permissions let nobody write it (which even root, whom no permission
// stops, is kept from overwriting by mistake); empty when it may be.
std::string WhyKept(const std::string &path, const struct stat &info) {
  if ((info.st_mode & 0222) == 0) return path + ": the file is read-only, and is left as it is";
  if (access(path.c_str(), W_OK) != 0) return Why(path) + " (writing the file), and it is left as it is";
  return {};
}

}  // namespace

void RemoveTemporaries() {
  for (auto &slot : temporaries)
    if (slot[0] != 0) {
      unlink(slot);
      slot[0] = 0;
    }
  for (int i = kFolders - 1; i >= 0; --i)
    if (folders[i][0] != 0) {
      RemoveFolder(folders[i], folders[i][sizeof folders[i] - 1] != 0);
      folders[i][0] = 0;
    }
}

bool HoldTemporaryFolder(const std::string &path, bool withFiles) {
  InstallCleanup();
  if (path.size() > PATH_MAX) return false;
  for (auto &slot : folders) {
    if (slot[0] != 0) continue;
    std::memcpy(slot, path.c_str(), path.size() + 1);
    slot[sizeof slot - 1] = withFiles ? 1 : 0;
    return true;
  }
  return false;
}

void LetGoTemporaryFolder(const std::string &path) {
  for (auto &slot : folders)
    if (path == slot) slot[0] = 0;
}

std::unique_ptr<OutputFile> OutputFile::Direct(const std::string &target, int flags, const std::string &path,
                                               std::string &error) {
  const int fd = open(target.c_str(), flags, 0666);
  std::FILE *stream = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (!stream) {
    error = Why(path);
    if (fd >= 0) close(fd);
    return nullptr;
  }
  return std::unique_ptr<OutputFile>(new OutputFile(target, "", stream));
}

std::unique_ptr<OutputFile> OutputFile::Open(const std::string &path, std::string &error, Writing how,
                                             ReadOnly readOnly) {
  if (path == "-") {
    const auto keep = ThePlatform().keepStandardOutput;
    std::FILE *kept = keep ? keep() : nullptr;
    return std::unique_ptr<OutputFile>(new OutputFile(path, "", kept ? kept : stdout));
  }
  if (path.empty()) {
    error = "an output path must not be empty";
    return nullptr;
  }
  if (path.ends_with('/')) {
    error = path + ": is a folder's name; an output file is needed";
    return nullptr;
  }
  InstallCleanup();
  namespace fs = std::filesystem;
  struct stat info {};
  // A device, FIFO, pipe or socket, named or reached through links (a shell's
  // >(command) is /dev/fd/N, a link to no path): written as it is.
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
    return Direct(path, O_WRONLY | O_CLOEXEC, path, error);
  // Through symlinks to what they name, existing or not.
  std::error_code failed;
  fs::path target = path;
  for (int hops = 0; fs::is_symlink(fs::symlink_status(target, failed)); ++hops) {
    if (hops == 40) {
      error = path + ": " + std::strerror(ELOOP);
      return nullptr;
    }
    const fs::path link = fs::read_symlink(target, failed);
    target = link.is_absolute() ? link : target.parent_path() / link;
  }

  const bool exists = stat(target.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) {
    error = path + ": is a directory";
    return nullptr;
  }
  if (exists && readOnly == ReadOnly::Kept)
    if (std::string why = WhyKept(target.string(), info); !why.empty()) {
      error = path == target.string() ? std::move(why) : path + ": " + why;
      return nullptr;
    }
  FoldersMade made;
  if (const fs::path folder = target.parent_path(); !folder.empty() && !made.Make(folder, failed)) {
    error = path + ": cannot make its folder: " + failed.message();
    return nullptr;
  }
  if (how == Writing::AsItGoes) {
    auto file = Direct(target.string(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, path, error);
    if (file) {
      std::vector<std::string> madeForIt = made.Take();
      FoldersMade::Keep(madeForIt);
    }
    return file;
  }
  std::string temporary = target.string() + ".XXXXXX";
  if (temporary.size() > PATH_MAX) {
    error = path + ": " + std::strerror(ENAMETOOLONG);
    return nullptr;
  }
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = Why(path);
    return nullptr;
  }
  if (Claim(temporary) < 0) {
    close(fd);
    unlink(temporary.c_str());
    error = path + ": too many output files at once";
    return nullptr;
  }
  // The old file's permissions, or those a new file gets.
  const mode_t mode =
      exists ? info.st_mode & 07777 : 0666 & ~static_cast<mode_t>(standin::ThePlatform().fileCreationMask());
  fchmod(fd, mode);
  std::FILE *stream = fdopen(fd, "wb");
  if (!stream) {
    error = Why(path);
    close(fd);
    unlink(temporary.c_str());
    Release(temporary);
    return nullptr;
  }
  std::unique_ptr<OutputFile> file(new OutputFile(target.string(), temporary, stream));
  file->madeFolders_ = made.Take();
  return file;
}

OutputFile::~OutputFile() {
  if (temporary_.empty()) {
    if (stream_ && stream_ != stdout) std::fclose(stream_);
    return;
  }
  if (stream_) std::fclose(stream_);
  if (!committed_) unlink(temporary_.c_str());
  Release(temporary_);
  FoldersMade::Remove(madeFolders_);  // emptied when committed
}

bool OutputFile::Commit(std::string &error) {
  const std::string name = path_ == "-" ? "standard output" : path_;
  const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
  const int errorNumber = errno;
  if (temporary_.empty()) {
    const bool closed = stream_ == stdout || std::fclose(stream_) == 0;
    if (stream_ != stdout) stream_ = nullptr;
    if (!written || !closed) {
      error = name + ": write failed: " + std::strerror(written ? errno : errorNumber);
      return false;
    }
    return true;
  }
  const bool closed = std::fclose(stream_) == 0;
  stream_ = nullptr;
  if (!written || !closed) {
    error = name + ": write failed: " + std::strerror(written ? errno : errorNumber);
    return false;
  }
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = Why(path_);
    return false;
  }
  committed_ = true;
  Release(temporary_);
  FoldersMade::Keep(madeFolders_);
  return true;
}

bool ReadFile(const std::string &path, std::string &text, std::string &error) {
  std::FILE *stream = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (!stream) {
    error = Why(path);
    return false;
  }
  struct stat info {};
  if (fstat(fileno(stream), &info) == 0 && S_ISDIR(info.st_mode)) {
    error = path + ": is a directory";
    if (stream != stdin) std::fclose(stream);
    return false;
  }
  text.clear();
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(stream);
  if (stream != stdin) std::fclose(stream);
  if (failed) {
    error = path + ": read failed";
    return false;
  }
  return true;
}

}  // namespace standin
