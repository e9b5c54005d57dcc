// The host, running a display module: loading and unloading it, opening its
// displays (message 1 with the size word and the vessel), repainting each with
// its surface, passing keys and buttons, asking for labels and menus, sending
// messages and closing, in the host's unload order. Every shell drives the
// module through this one class.
//
// Everything it does goes to the call trace: each operation as an `@` line,
// every call the module makes into the host and onto a surface, and each
// operation's result. Operations name their display; when it is not the one
// the last operation went to, a `["@","use",K]` line says so first, so that a
// run with one display traces no display numbers at all. The same operations
// can also be written as a session script (Record), which the runner replays
// to the same trace.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/MFD.h"
#include "standin/core/call_guard.h"
#include "standin/core/json.h"
#include "standin/core/module.h"
#include "standin/core/recorder.h"
#include "standin/core/script.h"
#include "standin/core/stray_calls.h"
#include "standin/core/surface.h"
#include "standin/core/trace.h"

namespace standin {

// A button menu's entry, as the host keeps it.
struct MenuItem {
  std::string line1;
  std::string line2;
  char shortcut = 0;
};

class Session {
 public:
  // Called for every display opened, with its number, size and surface, so
  // that a caller can attach further draw targets (such as a pixel renderer).
  // A hook that cannot serve the display says why; the open then fails.
  using DisplayHook = std::function<std::string(int display, int width, int height, Surface &surface)>;
  // Called after every repaint of a display; a non-empty result stops the run.
  using RepaintHook = std::function<std::string(int display)>;
  // Called with what the module did wrong that the host survives, such as
  // drawing on a handle that is no surface, and the script line that was
  // running (0 for none); once per kind of fault and display.
  using WarningHook = std::function<void(int line, const std::string &warning)>;

  // `trace` may be null to run without a call trace; modules are opened by `open`.
  Session(TraceSink *trace, LibraryOpener open);
  ~Session();  // unloads a module still loaded
  Session(const Session &) = delete;
  Session &operator=(const Session &) = delete;

  // Hooks run in the order they were added.
  void OnDisplayOpened(DisplayHook hook) { onOpened_.push_back(std::move(hook)); }
  void OnRepainted(RepaintHook hook) { onRepainted_.push_back(std::move(hook)); }
  void OnWarning(WarningHook hook) { onWarning_.push_back(std::move(hook)); }
  // Every operation from here on is also written to `script` as a session
  // script line (not owned; null stops it).
  void Record(TraceSink *script) { script_ = script; }
  // Calls into the module go through `guard` (not owned; null: called plainly).
  // Once the module crashed in one, every operation fails and it is not called
  // again, not even to unload it.
  void Guard(CallGuard *guard) { guard_ = guard; }
  bool Crashed() const { return !crash_.empty(); }
  // "the module crashed (SIGSEGV) during 'repaint'", after a crash.
  const std::string &Crash() const { return crash_; }

  bool Load(const std::string &pluginPath, std::string &error);
  bool Loaded() const { return module_ != nullptr; }
  // Deletes every display still open, in the order they were opened, then
  // unloads the module.
  void Unload();
  // The process ends with the module loaded: its entry hears of the detach as
  // at process termination, and nothing else is asked of it; its displays are
  // left as the end of a process leaves them.
  void Exit();
  // The host calls the module's opcDLLExit itself, then unloads it.
  void HostExit();

  // Runs one script command on the current display; false with `error` when
  // it cannot run here.
  bool Run(const Command &command, std::string &error);
  // The script line of the command under way; 0 between commands.
  int Line() const { return line_; }

  // The operations, on display `display` where they take one. Displays are
  // numbered from 0 in the order they were opened.
  //
  // Opens a display of mode `modeId` (0: the first registered); its number,
  // or nullopt when the mode made no display object (`error` empty) or it
  // could not be opened (`error` says why).
  std::optional<int> Open(int width, int height, int modeId, std::string &error);
  void SetCursor(POINT position);
  bool Repaint(int display, std::string &error);
  bool Key(int display, unsigned long code);
  bool Button(int display, int bt, int event);
  // The label's text, read from the module's memory within the call (a bad
  // pointer is the module's crash, not the host's); none for a null label or
  // a failed call.
  std::optional<std::string> Label(int display, int bt);
  // The display's menu, its entries copied within the call as far as they
  // sensibly reach; with `entries` null, the menu asked for with a null table.
  int Menu(int display, std::vector<MenuItem> *entries);
  void Close(int display);

  // Open and not closed.
  bool IsOpen(int display) const;
  Surface *SurfaceOf(int display);

 private:
  // A display the module refused keeps its number, with no object, so that
  // the numbers go as the opens do.
  struct Display {
    MFD *mfd = nullptr;
    std::unique_ptr<Surface> surface;
    UINT sizeWord = 0;
    int refusedAt = 0;     // the script line of the open the module refused
    HDC handle = nullptr;  // its surface's handle, kept once the display is closed
  };

  bool RunCommand(const Command &command, std::string &error);
  // The trace line of `items`, formatted only when there is a trace. After a
  // fault nothing more is written: the trace and the recorded script end
  // with the operation the module faulted in, which is not asked of it again.
  template <typename... Items>
  void Write(const Items &...items) {
    if (trace_ && !Crashed()) trace_->Write(Json(items...));
  }
  void WriteLine(const std::string &line);
  // The script line of `words` (texts and numbers) separated by spaces, made
  // only when a script is being recorded.
  template <typename... Words>
  void Script(const Words &...words) {
    if (!script_ || Crashed()) return;
    std::string line;
    (AppendWord(line, words), ...);
    script_->Write(line);
  }
  static void AppendWord(std::string &line, std::string_view word) {
    if (!line.empty()) line += ' ';
    line += word;
  }
  template <typename T>
  requires std::is_integral_v<T>
  static void AppendWord(std::string &line, T number) { AppendWord(line, std::to_string(number)); }
  // Makes `display` the current one, saying so in the trace when it changes.
  void Use(int display);
  // Sends `message` to the handler of mode `modeId` (0: the first), as the host
  // would for display `display`; `name` is the operation, for the error.
  bool Message(const char *name, int modeId, UINT message, UINT display, UINT sizeWord, std::intptr_t &result,
               std::string &error);
  // Runs `call` into the module for operation `what` on display `display`
  // (-1: none) through the guard; false after a crash, in it or before, or
  // when the module wrote into the host's part of a display object.
  bool Call(const char *what, int display, const std::function<void()> &call);
  // A drawing call on `hdc`, which the module may not draw on now, warned
  // about; whether `hdc` is a display's surface (outside its repaint).
  bool Strayed(HDC hdc);
  void Warn(bool outsideRepaint, int display, const std::string &warning);
  // Whether the host's part of display `number`'s object is as the host left
  // it; if not, the module is taken to have crashed in `what`.
  bool HostPartIntact(const MFD *object, int number, const char *what);

  TraceSink *trace_;
  TraceSink *script_ = nullptr;
  CallGuard *guard_ = nullptr;
  std::string crash_;
  LibraryOpener open_;
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<Module> module_;
  std::vector<Display> displays_;
  int current_ = -1;
  std::vector<DisplayHook> onOpened_;
  std::vector<RepaintHook> onRepainted_;
  std::vector<WarningHook> onWarning_;
  StrayCalls strays_;
  const char *calling_ = "";  // the operation running in the module, and its display
  int callingDisplay_ = -1;
  int line_ = 0;                           // the script line running, 0 for none
  std::set<std::pair<bool, int>> warned_;  // kinds of fault (outside a repaint or not) by display
};

// Runs a whole parsed script: load, every command, unload. On a fault returns
// false with `error`; its line is 0 when the module itself could not be loaded.
bool RunScript(Session &session, const std::string &pluginPath, const std::vector<Command> &commands,
               ScriptError &error);

}  // namespace standin
