#include "standin/win32/platform_dll.h"

#include <cstring>

#include "standin/win32/math_calls.h"
#include "standin/win32/msvc_calls.h"
#include "standin/win32/pe_loader.h"
#include "standin/win32/platform_loader.h"
#include "standin/win32/traced_calls.h"

namespace standin::win32 {
namespace {

class PlatformDll : public Library {
 public:
  explicit PlatformDll(void *module) : module_(module) {}
  // The platform tells the entry of the detach; at the process's end it does
  // so itself, with the DLL still loaded.
  ~PlatformDll() override {
    if (!leftLoaded_) FreeDll(module_);
  }
  PlatformDll(const PlatformDll &) = delete;
  PlatformDll &operator=(const PlatformDll &) = delete;

  HINSTANCE Handle() const override { return static_cast<HINSTANCE>(module_); }

  // No entry point for the core to call: the platform calls it.
  void *Export(const char *name) const override {
    if (!name || std::strcmp(name, "DllMain") == 0) return nullptr;
    return ExportOf(module_, name);
  }

  const ObjectCalls &Calls() const override { return MsvcCalls(); }
  void LeaveLoaded() override { leftLoaded_ = true; }

 private:
  void *module_;
  bool leftLoaded_ = false;
};

}  // namespace

std::unique_ptr<Library> LoadDllByPlatform(const std::string &path, std::string &error) {
  const std::string program = ProgramFileName();
  const ImportResolver rebind = [&program](const std::string &dll, const char *name) -> void * {
    if (void *traced = TracedCall(dll, name)) return traced;
    if (void *math = MathCall(dll, name)) return math;
    if (SameFileName(dll, program)) return ProgramExport(name);
    return SystemExport(dll, name);
  };
  void *module = LoadByPlatform(path, rebind, error);
  if (!module) return nullptr;
  return std::make_unique<PlatformDll>(module);
}

}  // namespace standin::win32
