#pragma once

#include <QString>
#include <QtGlobal>
#include <csignal>

namespace execution_monitor_impl {

class ExecutionMonitorImpl;

// Exception codes of the crash report's description table.
enum ExceptionCode : quint32 {
  kUnknownException = 0,
  kDatatypeMisalignment = 0x80000002,
  kBreakpoint = 0x80000003,
  kSingleStep = 0x80000004,
  kAccessViolation = 0xC0000005,
  kInPageError = 0xC0000006,
  kIllegalInstruction = 0xC000001D,
  kNoncontinuableException = 0xC0000025,
  kInvalidDisposition = 0xC0000026,
  kArrayBoundsExceeded = 0xC000008C,
  kFloatDenormalOperand = 0xC000008D,
  kFloatDivideByZero = 0xC000008E,
  kFloatInexactResult = 0xC000008F,
  kFloatInvalidOperation = 0xC0000090,
  kFloatOverflow = 0xC0000091,
  kFloatStackCheck = 0xC0000092,
  kFloatUnderflow = 0xC0000093,
  kIntegerDivideByZero = 0xC0000094,
  kIntegerOverflow = 0xC0000095,
  kPrivilegedInstruction = 0xC0000096,
  kStackOverflow = 0xC00000FD,
};

// The usable stack of one thread, lowest address first, and the guard below it.
struct StackBounds {
  quintptr low = 0;
  quintptr high = 0;
  quintptr guardSize = 0;
};

QString exceptionCodeDescription(quint32 code);
// Maps a fault signal and its si_code onto the table above. A SIGSEGV at the stack guard is a
// stack overflow; a signal sent by a process (si_code <= 0) is no fault and maps to unknown.
quint32 exceptionCodeFromSignal(int signalNumber, int signalCode, quintptr faultAddress,
                                const StackBounds &stack);

// Per-thread record of the fault translation. Creating the first one installs the
// process-wide handler of the fault signals; each gives its thread an alternate signal stack
// large enough to build a report on, and puts the thread's earlier one back when the thread
// ends.
class ExceptionTranslatorContext {
 public:
  ~ExceptionTranslatorContext();
  ExceptionTranslatorContext(const ExceptionTranslatorContext &) = delete;
  ExceptionTranslatorContext &operator=(const ExceptionTranslatorContext &) = delete;

  // Created on first need on the calling thread.
  static ExceptionTranslatorContext *forCurrentThread();
  // Null when the calling thread has none; safe inside a signal handler.
  static ExceptionTranslatorContext *existingForCurrentThread();

  ExecutionMonitorImpl *m_currentMonitor = nullptr;
  // Set only while a fault of this thread is being translated.
  const siginfo_t *m_signalInfo = nullptr;
  const void *m_signalContext = nullptr;

 private:
  ExceptionTranslatorContext();

  stack_t m_previousAltStack{};
  void *m_altStackMemory = nullptr;
  size_t m_altStackMappingSize = 0;
  StackBounds m_stackBounds;

  friend void translateSignal(int signalNumber, siginfo_t *info, void *ucontext);
};

// The process-wide handler of the fault signals.
void translateSignal(int signalNumber, siginfo_t *info, void *ucontext);

}  // namespace execution_monitor_impl
