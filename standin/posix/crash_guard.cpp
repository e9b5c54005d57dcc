#include "standin/posix/crash_guard.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace standin::posix {
namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

sigjmp_buf *active = nullptr;    // the guarded call under way, if any
constexpr int kNamedFault = -1;  // a jump for a fault the host named itself
std::string namedFault;
void (*cleanupHook)() = nullptr;
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];
std::vector<char> altStack;
double timeoutSeconds = 0;
struct sigaction previousAlarm;

// The real-time timer for one call, or stopped (0).
void Arm(double seconds) {
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(seconds);
  timer.it_value.tv_usec = static_cast<suseconds_t>((seconds - static_cast<double>(timer.it_value.tv_sec)) * 1e6);
  setitimer(ITIMER_REAL, &timer, nullptr);
}

constexpr int kHung = -2;  // a jump for a call past its time
std::string hung;          // what it is called, made before any call

void OnAlarm(int) {
  if (!active) return;
  sigjmp_buf *to = active;
  active = nullptr;
  siglongjmp(*to, kHung);
}

const char *Name(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT, abort()";
    default: return "a fatal signal";
  }
}

void OnFatal(int signal) {
  if (active) {
    sigjmp_buf *to = active;
    active = nullptr;
    siglongjmp(*to, signal);
  }
  if (cleanupHook) cleanupHook();
  // Not the module's: end as the signal would have.
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigaction(signal, &action, nullptr);
  raise(signal);
}

// The program is ending by exit(): from inside a guarded call that is the
// module's doing, and the call returns as a fault instead (main then writes
// what it has and ends the program itself, with _Exit).
void OnExit() {
  if (!active) return;
  sigjmp_buf *to = active;
  active = nullptr;
  namedFault = "exit()";
  siglongjmp(*to, kNamedFault);
}

}  // namespace

CrashGuard::CrashGuard(void (*cleanup)(), double timeout) {
  timeoutSeconds = timeout;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", timeout);
  hung = std::string("hung (no return within ") + seconds + " s)";
  struct sigaction alarm {};
  alarm.sa_handler = OnAlarm;
  alarm.sa_flags = SA_ONSTACK | SA_NODEFER;
  sigemptyset(&alarm.sa_mask);
  sigaction(SIGALRM, &alarm, &previousAlarm);
  static const bool exitWatched = std::atexit(OnExit) == 0;
  (void)exitWatched;
  cleanupHook = cleanup;
  altStack.resize(64 * 1024);
  stack_t stack{};
  stack.ss_sp = altStack.data();
  stack.ss_size = altStack.size();
  sigaltstack(&stack, nullptr);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = OnFatal;
    // Not blocked in the handler, so nothing is left blocked after the jump.
    action.sa_flags = SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(kSignals[i], &action, &previous[i]);
  }
}

CrashGuard::~CrashGuard() {
  Arm(0);
  sigaction(SIGALRM, &previousAlarm, nullptr);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
  stack_t stack{};
  stack.ss_flags = SS_DISABLE;
  sigaltstack(&stack, nullptr);
  cleanupHook = nullptr;
}

bool CrashGuard::Run(const std::function<void()> &call, std::string &fault) {
  sigjmp_buf here;
  sigjmp_buf *outer = active;
  // The outermost call is timed, whatever it calls back.
  const bool timed = !outer && timeoutSeconds > 0;
  if (const int signal = sigsetjmp(here, 0)) {
    if (timed) Arm(0);
    active = outer;
    fault = signal == kNamedFault ? namedFault : signal == kHung ? hung : Name(signal);
    return false;
  }
  active = &here;
  if (timed) Arm(timeoutSeconds);
  call();
  if (timed) Arm(0);
  active = outer;
  return true;
}

void Fault(const std::string &fault) {
  if (!active) {
    std::fprintf(stderr, "the module crashed (%s) outside a guarded call\n", fault.c_str());
    std::abort();
  }
  namedFault = fault;
  sigjmp_buf *to = active;
  active = nullptr;
  siglongjmp(*to, kNamedFault);
}

}  // namespace standin::posix
