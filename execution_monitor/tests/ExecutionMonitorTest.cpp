/*
 * Checks execute and the parts of the fault translation inside the test process, without a real
 * fault. The execute tests look at its result, the critical log lines and the identity of the
 * monitor on each thread. The remaining tests call the report text, code description and signal
 * mapping functions directly, mostly from tables whose rows are named in the failure output by
 * SCOPED_TRACE.
 */
#include <QCoreApplication>
#include <QThread>
#include <gmock/gmock.h>
#include <stdexcept>

#include "ExecutionMonitor.h"
#include "LogCapture.h"
#include "impl/ExceptionTranslatorContext.h"
#include "impl/ExecutionMonitorImpl.h"
#include "impl/ExecutionMonitorImplLinux.h"

using namespace execution_monitor_impl;

namespace {

TEST(ExecutionMonitorTest, ExceptionsEscapingTheBodyAreLoggedAndGiveOne) {
  // The last row passes an empty std::function: calling it throws std::bad_function_call, so it
  // ends like any other std::exception. The thrown int has no what() text and gives the generic
  // message.
  const struct {
    const char *name;
    std::function<void()> body;
    int result;
    QStringList critical;
  } rows[] = {
      {"returns", [] {}, 0, {}},
      {"std::exception", [] { throw std::runtime_error("boom"); }, 1, {"std::exception:  boom"}},
      {"other", [] { throw 42; }, 1, {"Unexpected exception"}},
      {"empty body", std::function<void()>(), 1, {"std::exception:  bad_function_call"}},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // A new capture for each row, so that lines logged by an earlier row are not compared again.
    test_support::LogCapture capture;
    EXPECT_EQ(ExecutionMonitor::execute(row.body), row.result);
    EXPECT_EQ(capture.texts(QtCriticalMsg), row.critical);
  }
}

// Follows the monitor's lifetime: created by the first execute, shared by a nested call, kept for
// later calls and separate on another thread.
TEST(ExecutionMonitorTest, NestedAndRepeatedCallsShareOneMonitorPerThread) {
  ExecutionMonitorImplLinux *outer = nullptr;
  ExecutionMonitorImplLinux *inner = nullptr;
  ExecutionMonitor::execute([&] {
    // forCurrentThread never creates a monitor, so a non-null result shows that execute had made
    // one before it ran the body.
    outer = ExecutionMonitorImplLinux::forCurrentThread();
    ExecutionMonitor::execute([&] { inner = ExecutionMonitorImplLinux::forCurrentThread(); });
  });
  // Comes first because two null pointers would satisfy the equality check below.
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(inner, outer);
  ExecutionMonitor::execute([] {});
  // The same pointer outside any execute shows that the monitor stays after the call returns.
  EXPECT_EQ(ExecutionMonitorImplLinux::forCurrentThread(), outer);
  // The thread-local holder and the translator context must name the same monitor, as the
  // constructor registers it there.
  EXPECT_EQ(ExceptionTranslatorContext::existingForCurrentThread()->m_currentMonitor, outer);

  // Another thread gets its own, released when the thread ends.
  ExecutionMonitorImplLinux *other = nullptr;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    // Both lookups give null on a new thread, although the main thread has a monitor and a
    // context: the records are per thread and looking does not create them.
    EXPECT_EQ(ExecutionMonitorImplLinux::forCurrentThread(), nullptr);
    EXPECT_EQ(ExceptionTranslatorContext::existingForCurrentThread(), nullptr);
    ExecutionMonitor::execute([&] { other = ExecutionMonitorImplLinux::forCurrentThread(); });
  }));
  thread->start();
  // wait returns only after the thread has finished, so other is written before it is read below.
  thread->wait();
  EXPECT_NE(other, nullptr);
  // The other monitor is already destroyed, so its pointer is only compared and must not be
  // dereferenced. The addresses differ because outer was alive all the while.
  EXPECT_NE(other, outer);
}

// Compares the complete text, so a change to the wording or the blank lines shows up. The call
// stack goes in as given, with its own line feed between frames.
TEST(ExecutionMonitorTest, CrashReportText) {
  EXPECT_EQ(ExecutionMonitorImpl::crashReportText("Desc.", "Worker", "a - f\nb - g"),
            "Unable to continue because of a hardware or system error:\n\n"
            "\"Desc.\"\n\n"
            "Thread: Worker\n\n"
            "Call stack:\na - f\nb - g\n\n"
            "Sorry, but this error is unrecoverable, application will be closed.");
}

TEST(ExceptionCodeTest, DescriptionsOfCodes) {
  // The last row's code is not in ExceptionCode; it gets the same text as code 0.
  const struct {
    quint32 code;
    const char *text;
  } rows[] = {
      {0xC0000005,
       "The thread tried to read from or write to a virtual address that it does not have "
       "appropriate access to."},
      {0xC00000FD, "The thread used up its stack."},
      {0xC0000094, "The thread tried to divide an integer value by an integer divisor of zero."},
      {0x80000003, "A breakpoint was encountered."},
      {0xC0000096,
       "The thread tried to execute an instruction whose operation is not allowed in the "
       "current machine mode."},
      {0xC0000090, "Invalid floating-point operation."},
      {0x80000002,
       "The thread tried to read or write data that is misaligned on hardware that does not "
       "provide alignment."},
      {0, "Unknown exception."},
      {0xE06D7363, "Unknown exception."},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(exceptionCodeDescription(row.code), QString::fromUtf8(row.text));
  }
}

TEST(ExceptionCodeTest, SignalsMapOntoCodes) {
  // An 8 MiB stack from 0x7000000 to 0x7800000 with a 4 KiB guard below it, from 0x6FFF000 up to
  // the stack's low end. In the rows, 0x6FFFFF8 and 0x6FFF000 lie in the guard and give a stack
  // overflow; 0x7400000 inside the stack and 0x6E00000 far below the guard give an access
  // violation.
  const StackBounds stack{0x7000000, 0x7800000, 0x1000};
  // SI_USER is 0 and SI_TKILL is negative, so both count as sent signals. SI_KERNEL is positive
  // and therefore still maps SIGTRAP to a breakpoint.
  const struct {
    int signal;
    int code;
    quintptr address;
    quint32 expected;
  } rows[] = {
      {SIGSEGV, SEGV_MAPERR, 0, kAccessViolation},
      {SIGSEGV, SEGV_ACCERR, 0x7400000, kAccessViolation},
      {SIGSEGV, SEGV_MAPERR, 0x7000000 - 8, kStackOverflow},    // the guard page
      {SIGSEGV, SEGV_ACCERR, 0x7000000 - 0x1000, kStackOverflow},
      {SIGSEGV, SEGV_MAPERR, 0x7000000 - 0x200000, kAccessViolation},
      {SIGSEGV, SI_USER, 0, kUnknownException},                 // sent, not a fault
      {SIGSEGV, SI_TKILL, 0, kUnknownException},
      {SIGBUS, BUS_ADRALN, 0, kDatatypeMisalignment},
      {SIGBUS, BUS_ADRERR, 0, kInPageError},
      {SIGBUS, BUS_OBJERR, 0, kInPageError},
      {SIGFPE, FPE_INTDIV, 0, kIntegerDivideByZero},
      {SIGFPE, FPE_INTOVF, 0, kIntegerOverflow},
      {SIGFPE, FPE_FLTDIV, 0, kFloatDivideByZero},
      {SIGFPE, FPE_FLTOVF, 0, kFloatOverflow},
      {SIGFPE, FPE_FLTUND, 0, kFloatUnderflow},
      {SIGFPE, FPE_FLTRES, 0, kFloatInexactResult},
      {SIGFPE, FPE_FLTINV, 0, kFloatInvalidOperation},
      {SIGFPE, FPE_FLTSUB, 0, kArrayBoundsExceeded},
      {SIGILL, ILL_ILLOPN, 0, kIllegalInstruction},
      {SIGILL, ILL_ILLOPC, 0, kIllegalInstruction},
      {SIGILL, ILL_PRVOPC, 0, kPrivilegedInstruction},
      {SIGILL, ILL_PRVREG, 0, kPrivilegedInstruction},
      {SIGTRAP, SI_KERNEL, 0, kBreakpoint},
      {SIGTRAP, TRAP_BRKPT, 0, kBreakpoint},
      {SIGTRAP, TRAP_TRACE, 0, kSingleStep},
  };
  for (const auto &row : rows) {
    // Names the row by its numbers, for example 11/1 for SIGSEGV with SEGV_MAPERR.
    SCOPED_TRACE(testing::Message() << row.signal << "/" << row.code);
    EXPECT_EQ(exceptionCodeFromSignal(row.signal, row.code, row.address, stack), row.expected);
  }
  // Without known bounds a fault is never taken for an overflow.
  EXPECT_EQ(exceptionCodeFromSignal(SIGSEGV, SEGV_MAPERR, 8, StackBounds{}), kAccessViolation);
}

}  // namespace
