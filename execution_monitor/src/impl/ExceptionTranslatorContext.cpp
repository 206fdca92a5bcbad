/*
 * Turns hardware fault signals into crash reports, thread by thread. forCurrentThread gives a
 * thread its context, which notes the stack bounds and registers an alternate signal stack; the
 * first context in the process also installs the handlers. On a fault translateSignal finds the
 * context through t_context, starts a watchdog, maps the signal to an exception code and passes
 * its description to ExecutionMonitorImpl. A thread without a context, or without a current
 * monitor, has its fault passed on to the handler that was installed before.
 */
#include "impl/ExceptionTranslatorContext.h"

#include <execinfo.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>

#include "impl/ExecutionMonitorImpl.h"
#include "impl/StackWalkerImplLinux.h"

namespace execution_monitor_impl {
namespace {

// The report path runs Qt code (and AddressSanitizer makes every frame larger).
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kAltStackSize = 4 * 1024 * 1024;
#else
constexpr size_t kAltStackSize = 1024 * 1024;
#endif
// A report that deadlocks (a fault inside the allocator, a lock held by the faulting code)
// still ends the process.
constexpr unsigned kWatchdogSeconds = 20;
// How far below the lowest stack address a fault still counts as hitting the stack guard.
constexpr quintptr kStackGuardReach = 1024 * 1024;

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
constexpr int kFaultSignalCount = static_cast<int>(std::size(kFaultSignals));
// Runs parallel to kFaultSignals: entry i is the action that signal i had before
// installSignalHandlers replaced it.
struct sigaction g_previousActions[kFaultSignalCount];
std::once_flag g_installOnce;

// Trivially destructible, so the signal handler reads it without any TLS initialisation.
thread_local ExceptionTranslatorContext *t_context = nullptr;
// Owns what t_context points to and destroys it at thread exit, on the thread itself.
thread_local std::unique_ptr<ExceptionTranslatorContext> t_contextOwner;

void installSignalHandlers() {
  // The first backtrace loads the unwinder library, which is not safe inside a handler.
  void *frames[4];
  backtrace(frames, 4);
  StackWalkerImplLinux::prepare();

  struct sigaction action {};
  action.sa_sigaction = &translateSignal;
  // SA_ONSTACK moves the handler to the alternate stack; without it a stack overflow would leave
  // no room for the handler to run. SA_SIGINFO supplies the fault address and the machine context.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // The empty mask leaves the other fault signals deliverable during a report, so that
  // translateSignal can notice a nested fault. The signal being handled is itself blocked
  // meanwhile, as SA_NODEFER is not set.
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kFaultSignalCount; ++i) {
    sigaction(kFaultSignals[i], &action, &g_previousActions[i]);
  }
}

void chainToPreviousHandler(int signalNumber, siginfo_t *info, void *ucontext) {
  const int index = static_cast<int>(
      std::find(std::begin(kFaultSignals), std::end(kFaultSignals), signalNumber) -
      std::begin(kFaultSignals));
  if (index < kFaultSignalCount) {
    const struct sigaction &previous = g_previousActions[index];
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
      previous.sa_sigaction(signalNumber, info, ucontext);
      return;
    }
    // A code of 0 or below means that the signal was sent by software, and then ignoring it works.
    // Ignoring a real fault would only run the same instruction again, so that case goes on to the
    // default action.
    if (previous.sa_handler == SIG_IGN && info->si_code <= 0) {
      return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signalNumber);
      return;
    }
  }
  // The default action: it takes effect when the raised signal is delivered on return (a
  // hardware fault would also recur on return).
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signalNumber, &action, nullptr);
  raise(signalNumber);
}

// Resets SIGALRM to its default action and unblocks it in this thread, so the alarm ends the
// process even if the program had handled or blocked that signal. alarm() is one timer per
// process, so this replaces an alarm already pending.
void armWatchdog() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGALRM);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  alarm(kWatchdogSeconds);
}

// Queried when the context is built, not in the handler, because pthread_getattr_np may allocate
// memory. If the query fails the bounds keep their defaults.
StackBounds currentThreadStackBounds() {
  StackBounds bounds;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) {
    return bounds;
  }
  void *address = nullptr;
  size_t size = 0;
  size_t guardSize = 0;
  if (pthread_attr_getstack(&attributes, &address, &size) == 0) {
    bounds.low = reinterpret_cast<quintptr>(address);
    bounds.high = bounds.low + size;
  }
  if (pthread_attr_getguardsize(&attributes, &guardSize) == 0) {
    bounds.guardSize = guardSize;
  }
  pthread_attr_destroy(&attributes);
  return bounds;
}

}  // namespace

// Called from the signal handler: QStringLiteral data is laid out at compile time, so picking a
// text needs no heap, which may be what broke. Some codes here are never returned by
// exceptionCodeFromSignal.
QString exceptionCodeDescription(quint32 code) {
  switch (code) {
    case kDatatypeMisalignment:
      return QStringLiteral(
          "The thread tried to read or write data that is misaligned on hardware that does "
          "not provide alignment.");
    case kBreakpoint:
      return QStringLiteral("A breakpoint was encountered.");
    case kSingleStep:
      return QStringLiteral(
          "A trace trap or other single-instruction mechanism signaled that one instruction "
          "has been executed.");
    case kAccessViolation:
      return QStringLiteral(
          "The thread tried to read from or write to a virtual address that it does not have "
          "appropriate access to.");
    case kInPageError:
      return QStringLiteral(
          "The thread tried to access a page that was not present and the system could not "
          "load the page.");
    case kIllegalInstruction:
      return QStringLiteral("The thread tried to execute an invalid instruction.");
    case kNoncontinuableException:
      return QStringLiteral(
          "The thread tried to continue execution after a noncontinuable exception occurred.");
    case kInvalidDisposition:
      return QStringLiteral(
          "An exception handler returned an invalid disposition to the exception dispatcher.");
    case kArrayBoundsExceeded:
      return QStringLiteral("The thread tried to access an array element that is out of bounds.");
    case kFloatDenormalOperand:
      return QStringLiteral("An operand in a floating-point operation is denormal.");
    case kFloatDivideByZero:
      return QStringLiteral(
          "The thread tried to divide a floating-point value by a floating-point divisor of "
          "zero.");
    case kFloatInexactResult:
      return QStringLiteral(
          "The result of a floating-point operation cannot be represented exactly as a decimal "
          "fraction.");
    case kFloatInvalidOperation:
      return QStringLiteral("Invalid floating-point operation.");
    case kFloatOverflow:
      return QStringLiteral("Floating-point operation overflow.");
    case kFloatStackCheck:
      return QStringLiteral(
          "The stack overflowed or underflowed as the result of a floating-point operation.");
    case kFloatUnderflow:
      return QStringLiteral("Floating-point operation underflow.");
    case kIntegerDivideByZero:
      return QStringLiteral(
          "The thread tried to divide an integer value by an integer divisor of zero.");
    case kIntegerOverflow:
      return QStringLiteral("Integer operation overflow.");
    case kPrivilegedInstruction:
      return QStringLiteral(
          "The thread tried to execute an instruction whose operation is not allowed in the "
          "current machine mode.");
    case kStackOverflow:
      return QStringLiteral("The thread used up its stack.");
    default:
      return QStringLiteral("Unknown exception.");
  }
}

quint32 exceptionCodeFromSignal(int signalNumber, int signalCode, quintptr faultAddress,
                                const StackBounds &stack) {
  // Sent by kill, raise or the like: there was no faulting instruction, and the address says
  // nothing about the stack.
  if (signalCode <= 0) {
    return kUnknownException;
  }
  switch (signalNumber) {
    case SIGSEGV: {
      const quintptr reachBelow = stack.guardSize + kStackGuardReach;
      // With a guard of 4096, reachBelow is 1052672, so addresses from low - 1052672 up to low +
      // 8191 count as stack overflow; low + 8192 is an access violation. The wide reach below
      // catches large frames that step right over the guard. Adding reachBelow to the address,
      // instead of subtracting it from low, avoids unsigned wrap-around for a small low. A low of
      // 0 means unknown bounds and rules out an overflow.
      const bool atGuard = stack.low != 0 && faultAddress < stack.low + stack.guardSize + 4096 &&
                           faultAddress + reachBelow >= stack.low;
      return atGuard ? kStackOverflow : kAccessViolation;
    }
    case SIGBUS:
      // Bus errors other than misalignment, such as touching a mapped file beyond its end, count
      // as a page that could not be loaded.
      return signalCode == BUS_ADRALN ? kDatatypeMisalignment : kInPageError;
    case SIGFPE:
      switch (signalCode) {
        case FPE_INTDIV:
          return kIntegerDivideByZero;
        case FPE_INTOVF:
          return kIntegerOverflow;
        case FPE_FLTDIV:
          return kFloatDivideByZero;
        case FPE_FLTOVF:
          return kFloatOverflow;
        case FPE_FLTUND:
          return kFloatUnderflow;
        case FPE_FLTRES:
          return kFloatInexactResult;
        case FPE_FLTINV:
          return kFloatInvalidOperation;
        case FPE_FLTSUB:
          return kArrayBoundsExceeded;
        default:
          return kUnknownException;
      }
    case SIGILL:
      return signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG ? kPrivilegedInstruction
                                                                  : kIllegalInstruction;
    case SIGTRAP:
      // x86 reports int3 with SI_KERNEL rather than TRAP_BRKPT.
      return signalCode == TRAP_TRACE ? kSingleStep : kBreakpoint;
    default:
      return kUnknownException;
  }
}

// If mapping or registering the alternate stack fails, the context still exists and the thread's
// faults are still translated, just without a stack of their own. m_altStackMemory is set last,
// once both steps have worked, and tells the destructor that there is something to undo.
ExceptionTranslatorContext::ExceptionTranslatorContext() {
  std::call_once(g_installOnce, &installSignalHandlers);
  m_stackBounds = currentThreadStackBounds();

  // One inaccessible page below the stack makes an overflow of the report path fatal at once.
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // The guard page comes on top of the usable size: with 4096-byte pages and a 1 MB stack, 1052672
  // bytes are mapped and the usable part starts at mapping + 4096.
  m_altStackMappingSize = kAltStackSize + page;
  void *mapping = mmap(nullptr, m_altStackMappingSize, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) {
    m_altStackMappingSize = 0;
    return;
  }
  mprotect(mapping, page, PROT_NONE);
  stack_t stack{};
  stack.ss_sp = static_cast<char *>(mapping) + page;
  stack.ss_size = kAltStackSize;
  if (sigaltstack(&stack, &m_previousAltStack) != 0) {
    munmap(mapping, m_altStackMappingSize);
    m_altStackMappingSize = 0;
    return;
  }
  m_altStackMemory = mapping;
}

ExceptionTranslatorContext::~ExceptionTranslatorContext() {
  // Cleared before the rest is torn down, so a later fault on this thread is chained instead of
  // using a dying context.
  if (t_context == this) {
    t_context = nullptr;
  }
  if (m_altStackMemory != nullptr) {
    // The old stack must be back in place before the unmap, or a signal could be delivered onto
    // memory that is gone. sigaltstack acts on the calling thread, so the destructor has to run on
    // the thread that built the context.
    sigaltstack(&m_previousAltStack, nullptr);
    munmap(m_altStackMemory, m_altStackMappingSize);
  }
}

ExceptionTranslatorContext *ExceptionTranslatorContext::forCurrentThread() {
  if (t_context == nullptr) {
    t_contextOwner.reset(new ExceptionTranslatorContext);
    // Set only after construction, so a fault inside the constructor still goes to the previous
    // handler.
    t_context = t_contextOwner.get();
  }
  return t_context;
}

// Returns null for a thread that has no context and creates nothing.
ExceptionTranslatorContext *ExceptionTranslatorContext::existingForCurrentThread() {
  return t_context;
}

void translateSignal(int signalNumber, siginfo_t *info, void *ucontext) {
  // Reads the pointer directly, since forCurrentThread could allocate and install handlers in the
  // middle of a fault.
  ExceptionTranslatorContext *context = t_context;
  if (context == nullptr || context->m_currentMonitor == nullptr) {
    chainToPreviousHandler(signalNumber, info, ucontext);
    return;
  }
  if (context->m_signalInfo != nullptr) {
    // A second fault while this thread builds its report.
    terminateProcessNow();
  }
  // A non-null value marks a report in progress for the nested-fault check above. Both pointers
  // are valid only while this handler runs.
  context->m_signalInfo = info;
  context->m_signalContext = ucontext;
  // Armed before the work that could hang, so the time limit covers building the description as
  // well.
  armWatchdog();
  // For a read through address 0 with the stack high in memory, 0 + reachBelow stays under low, so
  // the SIGSEGV becomes kAccessViolation and not kStackOverflow.
  const quint32 code = exceptionCodeFromSignal(
      signalNumber, info->si_code, reinterpret_cast<quintptr>(info->si_addr),
      context->m_stackBounds);
  ExecutionMonitorImpl::onUnhandledException(exceptionCodeDescription(code), ucontext);
}

}  // namespace execution_monitor_impl
