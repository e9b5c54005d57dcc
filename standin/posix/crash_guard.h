// The POSIX call guard: fatal signals raised inside a guarded call return to
// the call's start (on an alternate stack, so a stack overflow is caught too),
// and so does a call that has not returned within the timeout (SIGALRM), or,
// when asked for, half a second after SIGINT or SIGTERM came during it.
// Outside a guarded call a fatal signal ends the program as it would have,
// after the settings' cleanup (if set) has run, and an interruption goes to
// whatever handled it before.
#pragma once

#include "standin/core/call_guard.h"

namespace standin::posix {

class CrashGuard : public CallGuard {
 public:
  // Installs the handlers; one guard at a time.
  explicit CrashGuard(const GuardSettings &settings = {});
  ~CrashGuard() override;  // puts the previous handlers back
  CrashGuard(const CrashGuard &) = delete;
  CrashGuard &operator=(const CrashGuard &) = delete;

  bool Run(const std::function<void()> &call, std::string &fault) override;
  int Interruption() const override;
};

// Ends the guarded call under way as a fault named `fault`, as a fatal signal
// in it would: for faults the host finds itself (an emulated module's). With
// no guarded call under way the program ends, saying so.
[[noreturn]] void Fault(const std::string &fault);

}  // namespace standin::posix
