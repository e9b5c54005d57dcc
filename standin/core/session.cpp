/*
 * Runs a display module for the host, one operation at a time. Load resets the shared Host, routes
 * its log and stray drawing calls to this session, then loads the module; script commands pass
 * through Run and RunCommand to operations such as Open, Repaint and Close. Each call into the
 * module goes through Call, which turns exceptions into faults, runs under the optional guard and
 * afterwards checks every open display's host part. Any fault sets crash_, after which Call makes
 * no further calls and nothing more is traced or recorded. displays_ holds one slot per open,
 * refused ones included, and current_ indexes it until Unload, Exit or HostExit clear both.
 */
#include "standin/core/session.h"

#include <exception>
#include <utility>

#include "standin/core/base.h"
#include "standin/core/host.h"
#include "standin/core/json.h"

namespace standin {

Session::Session(TraceSink *trace, LibraryOpener open)
    : trace_(trace), open_(open), strays_(trace, [this](HDC hdc) { return Strayed(hdc); }) {
  // Surfaces attach to the recorder in Open only when it exists, so without a trace they record
  // nothing.
  if (trace_) recorder_ = std::make_unique<Recorder>(*trace_);
}

Session::~Session() {
  Unload();
  // The Host's stray target is cleared only while it still points here, so one another session has
  // since installed is left in place.
  if (Host::Instance().Strays() == &strays_) Host::Instance().SetStrays(nullptr);
}

void Session::WriteLine(const std::string &line) {
  // Takes a line already formatted, such as the menu's JSON, under the same rule as Write: nothing
  // after a crash.
  if (trace_ && !Crashed()) trace_->Write(line);
}

bool Session::Call(const char *what, int display, const std::function<void()> &call) {
  if (Crashed()) return false;
  // Set before the call and not reset after it, so Strayed can name the operation, and its
  // display, that a stray drawing call came from.
  calling_ = what;
  callingDisplay_ = display;
  // An exception that leaves the module ends the call there, as a fault.
  std::string thrown;
  // Exceptions are caught inside the guarded run, so the guard sees a normal return and an
  // exception is reported as its own kind of fault.
  const auto caught = [&] {
    try {
      call();
    } catch (const std::exception &exception) {
      thrown = std::string("an exception: ") + exception.what();
    } catch (...) {
      thrown = "an exception";
    }
  };
  std::string fault;
  if (!guard_) {
    caught();
  } else if (!guard_->Run(caught, fault)) {
    // Fault text beginning with "hung" reads "the module hung ... during 'repaint'"; anything else
    // reads "the module crashed (SIGSEGV) during 'repaint'".
    crash_ = fault.starts_with("hung") ? "the module " + fault + " during '" + what + "'"
                                       : "the module crashed (" + fault + ") during '" + what + "'";
    return false;
  }
  if (!thrown.empty()) {
    crash_ = "the module crashed (" + thrown + ") during '" + what + "'";
    return false;
  }
  // Every open display's object is checked, not only the one called on, and the first one found
  // spoilt turns the call into a crash.
  for (std::size_t i = 0; i < displays_.size(); ++i)
    if (displays_[i].mfd && !HostPartIntact(displays_[i].mfd, static_cast<int>(i), what)) return false;
  return true;
}

bool Session::Strayed(HDC hdc) {
  // The display whose surface it is or was: a closed display's handle is
  // known by the handle its surface had.
  const Surface *surface = Surface::From(hdc);
  // A live surface is matched by pointer; a handle with no live surface is matched against closed
  // displays by the handle they kept. The last match wins.
  int owner = -1;
  for (std::size_t i = 0; i < displays_.size(); ++i)
    if (surface ? displays_[i].surface.get() == surface : !displays_[i].surface && displays_[i].handle == hdc)
      owner = static_cast<int>(i);
  // The display number is added only with more than one display and a call under way on one, so
  // single-display warnings name none.
  const std::string during =
      std::string("during '") + calling_ + "'" +
      (displays_.size() > 1 && callingDisplay_ >= 0 ? " on display " + std::to_string(callingDisplay_) : std::string());
  if (owner < 0)
    Warn(false, callingDisplay_, "the module drew on a handle that is no surface (" + HandleName(hdc) + ") " + during);
  else
    Warn(true, owner,
         "the module drew on display " + std::to_string(owner) + "'s surface outside its repaint, " + during);
  // Tells StrayCalls whether the handle is a display's surface, which decides whether the trace
  // names the handle.
  return owner >= 0;
}

void Session::Warn(bool outsideRepaint, int display, const std::string &warning) {
  // One warning per kind and display: two stray draws on display 0's surface outside its repaints
  // give a single warning.
  if (!warned_.emplace(outsideRepaint, display).second) return;
  for (const WarningHook &hook : onWarning_) hook(line_, warning);
}

bool Session::HostPartIntact(const MFD *object, int number, const char *what) {
  // A negative value means the host part is unchanged; otherwise it is the index of a changed
  // byte.
  const int byte = module_->Calls().spoiltHostByte(object);
  if (byte < 0) return true;
  crash_ = "the module wrote into the host's part of display " + std::to_string(number) + " (byte " +
           std::to_string(byte) + " of " + std::to_string(base::kHostPart) + ") during '" + what + "'";
  return false;
}

bool Session::Load(const std::string &pluginPath, std::string &error) {
  Host &host = Host::Instance();
  // The Host is reset and wired to this session before the load, since the module may call into
  // the host while loading.
  host.Reset();
  host.SetLog(trace_);
  host.SetStrays(&strays_);
  warned_.clear();
  Write("@", "load");
  // A crash while loading replaces any error with the crash text; a load that merely fails leaves
  // module_ null and Module::Load's error in place.
  if (!Call("load", -1, [&] { module_ = Module::Load(open_, pluginPath, error); })) {
    error = crash_;
    return false;
  }
  return module_ != nullptr;
}

void Session::Unload() {
  if (!module_) return;
  if (Crashed()) {
    // Nothing more is asked of a module that crashed: its objects and the
    // library itself are left as they are.
    (void)module_.release();
  } else {
    Write("@", "unload");
    // Displays are deleted in the order they were opened, within the same guarded call as the
    // module's release, so a crash in any of them ends it there.
    Call("unload", -1, [&] {
      for (Display &d : displays_) {
        if (d.mfd) module_->Calls().destroy(d.mfd);  // through the virtual destructor, as the host does
        d.mfd = nullptr;
      }
      module_.reset();
    });
    // If that call crashed, the module is let go without being deleted, so its library is not
    // touched again.
    if (Crashed()) (void)module_.release();
  }
  // This runs whether or not the module crashed, so afterwards no display is open or current and
  // the Host no longer logs or routes strays here.
  displays_.clear();
  current_ = -1;
  Host::Instance().SetLog(nullptr);
  Host::Instance().SetStrays(nullptr);
}

void Session::Exit() {
  // With nothing loaded or after a crash, this is a plain Unload.
  if (!module_ || Crashed()) return Unload();
  Write("@", "exit");
  Script("end exit");
  Call("exit", -1, [&] { module_->Terminate(); });
  // What a process's end leaves: reachable from here until the program ends,
  // the list itself never destroyed.
  static auto *leftAtExit = new std::vector<MFD *>;
  for (Display &d : displays_)
    if (d.mfd) leftAtExit->push_back(d.mfd);
  // The display objects are only handed to leftAtExit; none is destroyed through the module.
  displays_.clear();
  current_ = -1;
  if (Crashed()) (void)module_.release();
  module_.reset();  // closed with nothing more asked of the module, or left to the platform
  Host::Instance().SetLog(nullptr);
  Host::Instance().SetStrays(nullptr);
}

void Session::HostExit() {
  if (!module_ || Crashed()) return Unload();
  Write("@", "opcDLLExit");
  Script("end opcDLLExit");
  typedef void (*ExitExport)(HINSTANCE);
  // opcDLLExit is optional; without the export only Unload runs. The module's handle is passed as
  // its HINSTANCE.
  if (const auto exit = reinterpret_cast<ExitExport>(module_->Export("opcDLLExit")))
    Call("opcDLLExit", -1, [&] { exit(module_->Handle()); });
  // After a crash in opcDLLExit, Unload asks nothing more of the module.
  Unload();
}

bool Session::IsOpen(int display) const {
  // Refused and closed displays both have a null mfd, so neither counts as open.
  return display >= 0 && display < static_cast<int>(displays_.size()) && displays_[display].mfd;
}

Surface *Session::SurfaceOf(int display) { return IsOpen(display) ? displays_[display].surface.get() : nullptr; }

void Session::Use(int display) {
  // Nothing is traced when the display is already current, so a run with one display never writes
  // a use line.
  if (display == current_) return;
  Write("@", "use", display);
  Script("use", display);
  current_ = display;
}

bool Session::Message(const char *name, int modeId, UINT message, UINT display, UINT sizeWord, std::intptr_t &result,
                      std::string &error) {
  const auto &modes = Host::Instance().Modes();
  // modeId 0 takes the first registered mode; any other id is looked up.
  const Mode *mode = modeId ? Host::Instance().FindMode(modeId) : modes.empty() ? nullptr : &modes.front();
  if (!mode) {
    error = std::string(name) + (modeId ? ": the module has no display mode " + std::to_string(modeId)
                                        : ": the module has registered no display mode");
    return false;
  }
  if (!mode->handler) {
    error = std::string(name) + ": the module registered display mode " + std::to_string(mode->id) + " ('" +
            mode->name + "') with a null message handler";
    return false;
  }
  result = mode->handler(message, display, sizeWord, reinterpret_cast<std::intptr_t>(Host::Instance().Vessel()));
  return true;
}

std::optional<int> Session::Open(int width, int height, int modeId, std::string &error) {
  error.clear();
  // The first registered mode is the one an open without a mode takes.
  const auto &modes = Host::Instance().Modes();
  // An explicit mode equal to the first registered one is written as none. With modes 7 then 9
  // registered, "open 320 240 7" traces as ["@","open",320,240].
  if (!modes.empty() && modes.front().id == modeId) modeId = 0;
  if (modeId) {
    Write("@", "open", width, height, modeId);
    Script("open", width, height, modeId);
  } else {
    Write("@", "open", width, height);
    Script("open", width, height);
  }
  // Width goes in the low 16 bits and height in the high ones: 320 by 240 gives 0x00F00140.
  const UINT sizeWord = static_cast<UINT>(width) | static_cast<UINT>(height) << 16;
  // The next slot's index, sent to the module as the display number in message 1.
  const int number = static_cast<int>(displays_.size());
  std::intptr_t result = 0;
  bool sent = false;
  if (!Call("open", number,
            [&] { sent = Message("open", modeId, 1, static_cast<UINT>(number), sizeWord, result, error); })) {
    error = crash_;
    return std::nullopt;
  }
  if (!sent) return std::nullopt;
  // The module made no object: an empty slot is still added and made current, so later numbers
  // follow the opens and RunCommand can record the refusal.
  if (result == 0) {
    Write("=", nullptr);
    displays_.emplace_back();
    current_ = number;
    return std::nullopt;
  }
  Display display;
  display.mfd = reinterpret_cast<MFD *>(result);
  // The new object's host part is checked before the host uses it.
  if (!HostPartIntact(display.mfd, number, "open")) {
    error = crash_;
    return std::nullopt;
  }
  display.surface = std::make_unique<Surface>();
  display.surface->SetDrawable(false);  // lent to the module for its repaints only
  display.sizeWord = sizeWord;
  if (recorder_) display.surface->Attach(*recorder_);
  // The first hook that reports an error has the object destroyed through the module and no slot
  // is added, so the next open reuses this number.
  for (const DisplayHook &hook : onOpened_) {
    error = hook(number, width, height, *display.surface);
    if (!error.empty()) {
      // The host could not show it after all: the display goes back, deleted.
      MFD *object = std::exchange(display.mfd, nullptr);
      if (!Call("close", number, [&] { module_->Calls().destroy(object); })) error = crash_;
      return std::nullopt;
    }
  }
  // Kept so that draws on this handle after the display closes can still be traced to it.
  display.handle = display.surface->Handle();
  displays_.push_back(std::move(display));
  current_ = number;
  Write("=", number);
  return number;
}

void Session::SetCursor(POINT position) {
  Write("@", "cursor", position.x, position.y);
  Script("cursor", position.x, position.y);
  // Only host state changes; the module is not called.
  Host::Instance().SetCursor(position);
}

bool Session::Repaint(int display, std::string &error) {
  Use(display);
  Write("@", "repaint");
  Script("repaint");
  // Callers must pass an open display; RunCommand checks this before indexing.
  Display &d = displays_[display];
  d.surface->BeginFrame();
  // The surface accepts drawing only during the call; it is made undrawable again even when the
  // call fails, so later draws take the stray path.
  d.surface->SetDrawable(true);
  const bool repainted = Call("repaint", display, [&] { module_->Calls().repaint(d.mfd, d.surface->Handle()); });
  d.surface->SetDrawable(false);
  if (!repainted) {
    error = crash_;
    return false;
  }
  // Hooks run only after a successful call, and the first error stops the rest.
  for (const RepaintHook &hook : onRepainted_) {
    error = hook(display);
    if (!error.empty()) return false;
  }
  return true;
}

bool Session::Key(int display, unsigned long code) {
  Use(display);
  Write("@", "key", code);
  Script("key", code);
  bool used = false;
  // A failed call returns false, the same as an unused key; Run tells them apart by Crashed.
  if (!Call("key", display, [&] { used = module_->Calls().consumeKeyBuffered(displays_[display].mfd, code); }))
    return false;
  Write("=", used);
  return used;
}

bool Session::Button(int display, int bt, int event) {
  Use(display);
  Write("@", "button", bt, event);
  Script("button", bt, event);
  bool used = false;
  if (!Call("button", display, [&] { used = module_->Calls().consumeButton(displays_[display].mfd, bt, event); }))
    return false;
  Write("=", used);
  return used;
}

std::optional<std::string> Session::Label(int display, int bt) {
  Use(display);
  Write("@", "label", bt);
  Script("label", bt);
  std::optional<std::string> label;
  if (!Call("label", display, [&] {
        // The text is copied inside the guarded call, so a bad pointer faults within the guard; a
        // null label stays empty and is traced as null.
        if (const char *text = module_->Calls().buttonLabel(displays_[display].mfd, bt)) label = text;
      }))
    return std::nullopt;
  Write("=", label ? label->c_str() : nullptr);
  return label;
}

int Session::Menu(int display, std::vector<MenuItem> *items) {
  Use(display);
  if (!items) {
    Write("@", "menu", "null");
    Script("menu null");
    int count = 0;
    if (!Call("menu", display, [&] { count = module_->Calls().buttonMenu(displays_[display].mfd, nullptr); })) return 0;
    Write("=", count);
    return count;
  }
  Write("@", "menu");
  Script("menu");
  items->clear();
  int count = 0;
  JsonArray entries;
  if (!Call("menu", display, [&] {
        const MFDBUTTONMENU *menu = nullptr;
        count = module_->Calls().buttonMenu(displays_[display].mfd, &menu);
        // The table is the module's memory, read as a call into it.
        // A table is read only as far as it can sensibly reach.
        for (int i = 0; menu && i < count && i < 256; ++i) {
          const MFDBUTTONMENU &entry = menu[i];
          // A shortcut of 0 is traced as null but kept as 0 in the item.
          const char shortcut[2] = {entry.selchar, 0};
          entries.Add(JsonArray()
                          .Add(entry.line1)
                          .Add(entry.line2)
                          .Add(entry.selchar ? static_cast<const char *>(shortcut) : nullptr));
          // Null lines are traced as null but stored as empty strings.
          items->push_back({entry.line1 ? entry.line1 : "", entry.line2 ? entry.line2 : "", entry.selchar});
        }
      })) {
    // Entries copied before a fault are discarded.
    items->clear();
    return 0;
  }
  // The entries are already JSON, so the line is assembled here and written as text.
  WriteLine(JsonArray().Add("=").Add(count).Add(entries).Text());
  return count;
}

void Session::Close(int display) {
  Use(display);
  Write("@", "close");
  Script("close");
  Display &d = displays_[display];
  // Gone from the displays before the call: nothing of it is read after.
  MFD *object = std::exchange(d.mfd, nullptr);
  Call("close", display, [&] { module_->Calls().destroy(object); });
  // The surface is dropped even when the call fails.
  d.surface.reset();
  // No display is current after a close; the next display operation needs a use.
  current_ = -1;
}

bool Session::Run(const Command &command, std::string &error) {
  // Set during the command so warnings carry its script line.
  line_ = command.line;
  const bool ran = RunCommand(command, error);
  line_ = 0;
  // A crash during any command replaces whatever error the command set.
  if (Crashed()) error = crash_;
  return ran && !Crashed();
}

bool Session::RunCommand(const Command &command, std::string &error) {
  if (!module_) {
    error = "no module is loaded";
    return false;
  }
  // The current display as the command begins; Open and Use change current_.
  const int display = current_;
  // What stands in the way of using display `d`, if anything.
  const auto unusable = [&](int d) -> std::string {
    if (IsOpen(d)) return {};
    // A refused display is reported with the line of the open that refused it.
    if (d >= 0 && d < static_cast<int>(displays_.size()) && displays_[d].refusedAt > 0)
      return "the module refused display " + std::to_string(d) + " (line " + std::to_string(displays_[d].refusedAt) +
             ")";
    return d < 0 ? "no display is current" : "there is no open display " + std::to_string(d);
  };
  auto needDisplay = [&](const char *name) {
    error = unusable(display);
    if (error.empty()) return true;
    error = std::string(name) + ": " + error;
    return false;
  };

  switch (command.op) {
    case Op::Open: {
      const auto opened =
          Open(static_cast<int>(command.a), static_cast<int>(command.b), static_cast<int>(command.c), error);
      // A nullopt with no error and an empty current slot is a refusal: its line is recorded and
      // the command still succeeds.
      if (!opened && error.empty() && current_ >= 0 && !displays_[current_].mfd)
        displays_[current_].refusedAt = command.line;
      return opened || error.empty();
    }

    case Op::Use:
      Write("@", "use", command.a);
      Script("use", command.a);
      if (const std::string why = unusable(static_cast<int>(command.a)); !why.empty()) {  // K is within int
        error = "use: " + why;
        return false;
      }
      current_ = static_cast<int>(command.a);
      return true;

    case Op::Cursor: SetCursor(POINT{static_cast<LONG>(command.a), static_cast<LONG>(command.b)}); return true;

    case Op::Repaint:
      if (!needDisplay("repaint")) return false;
      // The command's repeat count, stopping at the first failed repaint; a count of 0 repaints
      // nothing.
      for (std::int64_t i = 0; i < command.a; ++i)
        if (!Repaint(display, error)) return false;
      return true;

    case Op::Key:
      if (!needDisplay("key")) return false;
      // The result is not needed here; a crash still surfaces through Run.
      Key(display, static_cast<unsigned long>(command.a));
      return true;

    case Op::Button:
      if (!needDisplay("button")) return false;
      Button(display, static_cast<int>(command.a), static_cast<int>(command.b));
      return true;

    case Op::Label:
      if (!needDisplay("label")) return false;
      Label(display, static_cast<int>(command.a));
      return true;

    case Op::Menu: {
      if (!needDisplay("menu")) return false;
      std::vector<MenuItem> items;
      Menu(display, &items);
      return true;
    }

    case Op::MenuNull:
      if (!needDisplay("menu")) return false;
      Menu(display, nullptr);
      return true;

    case Op::Version: {
      Write("@", "version");
      Script("version");
      typedef int (*Version)();
      const auto version = reinterpret_cast<Version>(module_->Export("GetModuleVersion"));
      if (!version) {  // a module need not say its version: the host then has none
        Write("=", nullptr);
        return true;
      }
      int value = 0;
      if (!Call("version", -1, [&] { value = version(); })) return false;
      Write("=", value);
      return true;
    }

    case Op::Message: {
      Write("@", "message", command.a);
      Script("message", command.a);
      std::intptr_t ignored = 0;
      // With no current display, display 0 and a size word of 0 are sent, to the first registered
      // mode.
      const UINT sizeWord = display >= 0 ? displays_[display].sizeWord : 0;
      bool sent = false;
      Call("message", display, [&] {
        sent = Message("message", 0, static_cast<UINT>(command.a), display >= 0 ? static_cast<UINT>(display) : 0,
                       sizeWord, ignored, error);
      });
      // False when no mode or handler was found, with error set, or when the call faulted, in
      // which case Run fills in the crash.
      return sent;
    }

    case Op::Close:
      if (!needDisplay("close")) return false;
      Close(display);
      return true;

    case Op::End:
      // Every ending leaves module_ null, so RunScript's loop stops at the next Loaded check.
      switch (static_cast<Ending>(command.a)) {
        case Ending::Unload:
          Script("end unload");
          Unload();
          break;
        case Ending::Exit: Exit(); break;
        case Ending::HostExit: HostExit(); break;
      }
      return !Crashed();
  }
  return true;
}

bool RunScript(Session &session, const std::string &pluginPath, const std::vector<Command> &commands,
               ScriptError &error) {
  // A failed load leaves the error's line at 0.
  error = ScriptError{};
  if (!session.Load(pluginPath, error.message)) return false;
  for (const Command &command : commands) {
    if (!session.Loaded()) break;  // ended by `end`
    if (!session.Run(command, error.message)) {
      error.line = command.line;
      return false;
    }
  }
  // Does nothing when an end command has already unloaded the module.
  session.Unload();
  return true;
}

}  // namespace standin
