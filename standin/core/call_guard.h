// Calls into a display module that survive its crash: the platform catches
// the fatal fault (a bad memory access, an illegal instruction, an arithmetic
// fault) inside the call and returns to the host with its name, so the host
// can keep what it has (the trace up to the crash) and say what happened.
// After a crash nothing more is called in the module.
#pragma once

#include <functional>
#include <string>

namespace standin {

// What a program asks of its guard beyond catching crashes.
struct GuardSettings {
  // Run before a crash outside a guarded call ends the program.
  void (*cleanup)() = nullptr;
  // Seconds a call may run before it is ended as hung; 0: no limit.
  double timeout = 0;
  // An interruption (SIGINT, SIGTERM) that comes while a call is under way
  // ends the call as hung, unless it returns within half a second; outside a
  // call, and where this is not asked for, interruptions are left as they were.
  bool interruptible = false;
};

class CallGuard {
 public:
  virtual ~CallGuard() = default;
  // Runs `call`; false with the fault's name (e.g. "SIGSEGV") in `fault` when
  // the module crashed in it. A call ended as hung has a fault that starts
  // with "hung".
  virtual bool Run(const std::function<void()> &call, std::string &fault) = 0;
  // The signal that ended a call as hung (an interruption), if one did; 0 if none.
  virtual int Interruption() const { return 0; }
};

}  // namespace standin
