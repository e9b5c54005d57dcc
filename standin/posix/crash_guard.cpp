#include "standin/posix/crash_guard.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>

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

// Interruptions: SIGINT and SIGTERM, with what handled them before.
constexpr int kInterruptions[] = {SIGINT, SIGTERM};
constexpr int kInterrupted = -3;       // a jump for a call interrupted
constexpr double kGraceSeconds = 0.5;  // how long an interrupted call has to return
bool interruptible = false;
struct sigaction previousInterruptions[std::size(kInterruptions)];
struct sigaction ours;              // the guard's own handling of them
volatile sig_atomic_t pending = 0;  // the interruption that came during the call under way
int interruption = 0;               // the one that ended a call

[[noreturn]] void JumpOut(int code) {
  sigjmp_buf *to = active;
  active = nullptr;
  siglongjmp(*to, code);
}

void OnAlarm(int) {
  if (active) JumpOut(pending ? kInterrupted : kHung);
}

// `signal` to what handled it before the guard: raised again under that
// handling, which then comes back (a handler that sets itself again, as a
// library's may, gives the signal back to the guard). Left to the default,
// the program ends, after the cleanup.
void PassOn(int signal) {
  for (std::size_t i = 0; i < std::size(kInterruptions); ++i) {
    if (kInterruptions[i] != signal) continue;
    const struct sigaction &before = previousInterruptions[i];
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_DFL && cleanupHook) cleanupHook();
    sigaction(signal, &before, nullptr);
    raise(signal);
    sigaction(signal, &ours, nullptr);
  }
}

// During a call the module has half a second to return (the program then
// hears of the interruption as it would have); a second interruption, or the
// end of that time, ends the call.
void OnInterruption(int signal) {
  if (!active) return PassOn(signal);
  if (pending) JumpOut(kInterrupted);
  pending = signal;
  itimerval left{};
  getitimer(ITIMER_REAL, &left);
  const double remaining = static_cast<double>(left.it_value.tv_sec) + static_cast<double>(left.it_value.tv_usec) / 1e6;
  if (remaining <= 0 || remaining > kGraceSeconds) Arm(kGraceSeconds);
}

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

const char *InterruptionName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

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
  if (active) JumpOut(signal);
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
  namedFault = "exit()";
  JumpOut(kNamedFault);
}

}  // namespace

CrashGuard::CrashGuard(const GuardSettings &settings) {
  timeoutSeconds = settings.timeout;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", settings.timeout);
  hung = std::string("hung (no return within ") + seconds + " s)";
  struct sigaction alarm {};
  alarm.sa_handler = OnAlarm;
  alarm.sa_flags = SA_ONSTACK | SA_NODEFER;
  sigemptyset(&alarm.sa_mask);
  sigaction(SIGALRM, &alarm, &previousAlarm);
  static const bool exitWatched = std::atexit(OnExit) == 0;
  (void)exitWatched;
  cleanupHook = settings.cleanup;
  interruptible = settings.interruptible;
  interruption = 0;
  if (interruptible) {
    ours.sa_handler = OnInterruption;
    ours.sa_flags = SA_ONSTACK | SA_NODEFER;
    sigemptyset(&ours.sa_mask);
    // One ignored on purpose (as in a shell's background job) stays ignored.
    for (std::size_t i = 0; i < std::size(kInterruptions); ++i)
      if (sigaction(kInterruptions[i], nullptr, &previousInterruptions[i]) == 0 &&
          ((previousInterruptions[i].sa_flags & SA_SIGINFO) || previousInterruptions[i].sa_handler != SIG_IGN))
        sigaction(kInterruptions[i], &ours, nullptr);
  }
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
  if (interruptible)
    for (std::size_t i = 0; i < std::size(kInterruptions); ++i)
      sigaction(kInterruptions[i], &previousInterruptions[i], nullptr);
  interruptible = false;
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
  const bool outermost = !outer;
  const double start = outermost && interruptible ? Now() : 0;
  if (const int signal = sigsetjmp(here, 0)) {
    active = outer;
    if (outermost) Arm(0);
    const int interrupted = pending;
    pending = 0;
    if (signal == kInterrupted) {
      char said[96];
      std::snprintf(said, sizeof said, "hung (no return after %.1f s; interrupted by %s)", Now() - start,
                    InterruptionName(interrupted));
      fault = said;
      interruption = interrupted;
      return false;
    }
    fault = signal == kNamedFault ? namedFault : signal == kHung ? hung : Name(signal);
    return false;
  }
  // The timer is set before the call is marked active and stopped after it is
  // not, so that an interruption in between, which arms the grace timer only
  // during a call, never leaves one running for a later call.
  if (outermost && timeoutSeconds > 0) Arm(timeoutSeconds);
  active = &here;
  call();
  active = outer;
  if (outermost && (timeoutSeconds > 0 || interruptible)) Arm(0);
  // Returned in time after all: the program hears of the interruption now.
  if (const int signal = outermost ? pending : 0) {
    pending = 0;
    PassOn(signal);
  }
  return true;
}

int CrashGuard::Interruption() const { return interruption; }

void Fault(const std::string &fault) {
  if (!active) {
    std::fprintf(stderr, "the module crashed (%s) outside a guarded call\n", fault.c_str());
    std::abort();
  }
  namedFault = fault;
  JumpOut(kNamedFault);
}

}  // namespace standin::posix
