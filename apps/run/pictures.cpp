/*
 * Gives a run its pictures: Create checks the platform, starts the renderer and opens the PNG
 * folder and the GIF file. Attach hooks Opened and Repainted onto a session's display openings and
 * repaints. Every `every`-th repaint of a display is zoomed and written as a PNG into a hidden
 * staging folder, and, for the GIF's display, added as a GIF frame. Commit finishes the GIF and
 * renames the PNGs into the PNG folder. The destructor removes the staging folder and, unless
 * Commit succeeded, any folders Create made that are left empty.
 */
#include "apps/run/pictures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "standin/images/zoom.h"
#include "standin/platform.h"

namespace apps {

namespace fs = std::filesystem;

namespace {

// A new folder in `parent` named `prefix` and six random letters or digits;
// false with `error` when none can be made.
bool MakeUniqueFolder(const fs::path &parent, const std::string &prefix, std::string &made, std::string &error) {
  // The array holds the terminating NUL as well, so the last index drawn is sizeof letters - 2,
  // the final digit.
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 pick(seed());
  std::uniform_int_distribution<std::size_t> letter(0, sizeof letters - 2);
  std::error_code failed;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += letters[letter(pick)];
    const fs::path path = parent / name;
    // False with no error when the name is already taken, and then another name is tried; a real
    // error ends the attempts.
    if (fs::create_directory(path, failed)) {
      made = path.string();
      return true;
    }
    if (failed) break;
  }
  // After 100 taken names `failed` is clear, hence the plain message.
  error = parent.string() + ": " + (failed ? failed.message() : "cannot make a folder");
  return false;
}

// A picture of ours in `folder`, left there by another run; empty when there is none.
std::string ForeignPicture(const fs::path &folder) {
  std::error_code failed;
  // An unreadable folder ends the scan with nothing found.
  for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end; entry.increment(failed)) {
    const std::string name = entry->path().filename().string();
    int display = 0, repaint = 0, length = 0;
    // %n is not counted in sscanf's result and records how far the match got; requiring it to
    // reach the end rejects trailing text, so "display0-000001.png" matches and
    // "display0-000001.png.bak" does not.
    if (std::sscanf(name.c_str(), "display%d-%d.png%n", &display, &repaint, &length) == 2 &&
        length == static_cast<int>(name.size()))
      return name;
  }
  return {};
}

}  // namespace

std::unique_ptr<Pictures> Pictures::Create(const PictureOptions &options, bool force, std::string &error) {
  const standin::Platform &platform = standin::ThePlatform();
  if (!options.pngDir.empty() && !platform.writePng) {
    error = platform.whyNoPng;
    return nullptr;
  }
  std::unique_ptr<Pictures> pictures(new Pictures(options));
  pictures->renderer_ = platform.makeRenderer(error);
  if (!pictures->renderer_) return nullptr;
  if (!options.pngDir.empty()) {
    std::error_code failed;
    // The folders made for the pictures, outermost first: removed again,
    // when empty, unless the run commits.
    for (fs::path folder = options.pngDir; !folder.empty() && !fs::exists(folder, failed);
         folder = folder.parent_path())
      pictures->madeDirs_.insert(pictures->madeDirs_.begin(), folder.string());
    const bool madeDir = !pictures->madeDirs_.empty();
    // A folder made now cannot hold another run's pictures, so only an existing one is scanned,
    // and only without --force.
    if (const std::string found = force || madeDir ? "" : ForeignPicture(options.pngDir); !found.empty()) {
      error = options.pngDir + ": holds another run's pictures (" + found +
              "); empty it, or add --force to write among them";
      return nullptr;
    }
    fs::create_directories(options.pngDir, failed);
    if (failed || !fs::is_directory(options.pngDir)) {
      error = options.pngDir + ": cannot make the folder" + (failed ? ": " + failed.message() : "");
      return nullptr;
    }
    for (const std::string &folder : pictures->madeDirs_) standin::HoldTemporaryFolder(folder, false);
    // Inside the PNG folder, so Commit's renames only move files within it.
    if (!MakeUniqueFolder(options.pngDir, ".velbrik-", pictures->stagingDir_, error)) return nullptr;
    // Removed, frames and all, should the program end abruptly.
    standin::HoldTemporaryFolder(pictures->stagingDir_, true);
  }
  if (!options.gifPath.empty()) {
    pictures->gifFile_ = standin::OutputFile::Open(
        options.gifPath, error, standin::OutputFile::Writing::Whole,
        force ? standin::OutputFile::ReadOnly::Replaced : standin::OutputFile::ReadOnly::Kept);
    if (!pictures->gifFile_) return nullptr;
    pictures->gif_ = platform.makeGif(pictures->gifFile_->Stream());
  }
  return pictures;
}

Pictures::~Pictures() {
  gif_.reset();
  std::error_code ignored;
  if (!stagingDir_.empty()) {
    standin::LetGoTemporaryFolder(stagingDir_);
    fs::remove_all(stagingDir_, ignored);
  }
  // Innermost first, so each parent has already lost its made child when its turn comes.
  for (auto folder = madeDirs_.rbegin(); folder != madeDirs_.rend(); ++folder) {
    standin::LetGoTemporaryFolder(*folder);
    if (!committed_) fs::remove(*folder, ignored);  // only if empty
  }
}

// The session keeps these callbacks, which point at this object, so it must outlive the session's
// use of them.
void Pictures::Attach(standin::Session &session) {
  session.OnDisplayOpened([this](int display, int width, int height, standin::Surface &surface) {
    return Opened(display, width, height, surface);
  });
  session.OnRepainted([this](int display) { return Repainted(display); });
}

void Pictures::Watch(OutputWatch &watch) {
  if (gifFile_) watch.Watch(options_.gifPath, *gifFile_);
  // The PNGs are counted by the bytes written so far, since they sit in the staging folder until
  // Commit.
  if (!stagingDir_.empty()) watch.Watch(options_.pngDir, stagingDir_, [this] { return pngBytes_; });
}

std::string Pictures::Opened(int display, int width, int height, standin::Surface &surface) {
  std::string error;
  auto picture = renderer_->Open(width, height, surface, error);
  if (!picture) return "open: a " + std::to_string(width) + "x" + std::to_string(height) + " display: " + error;
  // Kept even when the open fails below: it is attached to the surface.
  if (static_cast<int>(displays_.size()) <= display) displays_.resize(display + 1);
  displays_[display].picture = std::move(picture);
  // The GIF records the first display opened with a nonzero size; later ones are never added.
  if (gif_ && gifDisplay_ < 0 && width > 0 && height > 0) gifDisplay_ = display;
  return {};
}

std::string Pictures::Repainted(int display) {
  // at() throws for a display never opened.
  Display &d = displays_.at(display);
  const std::int64_t index = d.repaints++;
  const bool toGif = gif_ && display == gifDisplay_;
  // Repaints count from 0, so with every = 3 the first, fourth and seventh are kept; nothing is
  // zoomed when neither output wants the frame.
  if (index % options_.every != 0 || (stagingDir_.empty() && !toGif)) return {};
  const standin::Image picture = Zoom(d.picture->Frame(), options_.zoom);
  std::string error;
  if (!stagingDir_.empty() && picture.width > 0 && picture.height > 0) {
    char name[64];
    // Numbered from 1, in the form ForeignPicture looks for: display 2's first repaint becomes
    // "display2-000001.png".
    std::snprintf(name, sizeof name, "display%d-%06lld.png", display, static_cast<long long>(index + 1));
    // Written in the staging folder, named as the user will find it.
    const std::string path = (fs::path(options_.pngDir) / name).string();
    std::FILE *out = std::fopen((fs::path(stagingDir_) / name).string().c_str(), "wb");
    if (!out) return path + ": " + std::strerror(errno);
    const bool written = standin::ThePlatform().writePng(out, picture, error);
    // Counted even when the write fails, as the bytes are in the staging folder all the same.
    if (const long bytes = std::ftell(out); bytes > 0) pngBytes_ += bytes;
    // A close failure is reported only when writePng succeeded; otherwise its own error is
    // reported below.
    if (std::fclose(out) != 0 && written) return path + ": write failed: " + std::strerror(errno);
    if (!written) return path + ": " + error;
    // Only PNGs written whole are moved at Commit.
    pngs_.push_back(name);
  }
  if (toGif) {
    // 100 / fps rounded to the nearest: fps 30 gives (100 + 15) / 30 = 3; fps 250 gives 0, raised
    // to 1.
    const int delay = std::max(1, (100 + options_.fps / 2) / options_.fps);
    if (!gif_->AddFrame(picture, delay, error)) return options_.gifPath + ": " + error;
  }
  return {};
}

bool Pictures::Commit(std::string &error) {
  if (gif_) {
    if (gifDisplay_ < 0) {
      error = options_.gifPath + ": no display was repainted to record";
      return false;
    }
    if (!gif_->Finish(error)) {
      error = options_.gifPath + ": " + error;
      return false;
    }
    if (!gifFile_->Commit(error)) return false;
  }
  // On a failed rename the PNGs before it stay moved and the rest stay in staging, which the
  // destructor removes; committed_ stays false.
  for (const std::string &name : pngs_) {
    std::error_code failed;
    fs::rename(fs::path(stagingDir_) / name, fs::path(options_.pngDir) / name, failed);
    if (failed) {
      error = (fs::path(options_.pngDir) / name).string() + ": " + failed.message();
      return false;
    }
  }
  committed_ = true;
  return true;
}

}  // namespace apps
