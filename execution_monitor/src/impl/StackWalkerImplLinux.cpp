/*
 * Captures the thread's return addresses with backtrace, picks the one to start from and resolves
 * each into a StackFrame. With a fault context, walk drops the signal handler's own frames by
 * searching the capture for the interrupted instruction pointer; without one it uses the whole
 * capture. frameAt then asks dladdr for the module and symbol.
 */
#include "impl/StackWalkerImplLinux.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <cstring>

namespace execution_monitor_impl {
namespace {

// Size of the raw capture, separate from maximumSteps: the handler's frames fill its start and are
// dropped before the step limit applies.
constexpr int kBacktraceCapacity = 1024;

const QString &programPath() {
  static const QString path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  return path;
}

quintptr instructionPointer(const ucontext_t &context) {
#if defined(__x86_64__)
  return static_cast<quintptr>(context.uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
  return static_cast<quintptr>(context.uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
  return static_cast<quintptr>(context.uc_mcontext.pc);
#else
  Q_UNUSED(context);
  return 0;
#endif
}

QString demangled(const char *name) {
  int status = 0;
  char *text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  // A plain C name such as main is not a mangled one, so demangling fails and the name is kept as
  // it is.
  if (status != 0 || text == nullptr) {
    return QString::fromUtf8(name);
  }
  const QString result = QString::fromUtf8(text);
  // __cxa_demangle allocates the text with malloc, so it is released with free, after the copy
  // into the QString.
  std::free(text);
  return result;
}

// `lookupAddress` lies inside the frame's function: a return address, less one, may belong
// to the next function when the call was the last instruction.
StackFrame frameAt(quintptr address, quintptr lookupAddress) {
  StackFrame frame;
  frame.address = address;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void *>(lookupAddress), &info) != 0) {
    if (info.dli_fname != nullptr && info.dli_fname[0] != '\0') {
      const QString module = QString::fromLocal8Bit(info.dli_fname);
      // For the main program dladdr may give the name it was started with, such as ./app; a
      // relative name like that is replaced by the program's full path.
      frame.modulePath = QDir::isAbsolutePath(module) ? module : programPath();
    } else {
      frame.modulePath = programPath();
    }
    if (info.dli_sname != nullptr) {
      frame.functionName = demangled(info.dli_sname);
    }
  }
  return frame;
}

}  // namespace

StackWalkerImplLinux::StackWalkerImplLinux(const void *context) {
  if (context != nullptr) {
    std::memcpy(&m_context, context, sizeof(m_context));
    m_hasContext = true;
  }
}

void StackWalkerImplLinux::prepare() { programPath(); }

QList<StackFrame> StackWalkerImplLinux::walk(int skip, int maximumSteps) {
  void *buffer[kBacktraceCapacity];
  const int captured = backtrace(buffer, kBacktraceCapacity);
  const void *const *addresses = buffer;
  int count = captured;
  // Declared outside the branch because addresses may point to it until the loop below ends.
  void *faultOnly[1];
  if (m_hasContext) {
    // backtrace starts in the signal handler; the walk starts at the faulting instruction.
    const quintptr ip = instructionPointer(m_context);
    int first = -1;
    for (int i = 0; i < captured; ++i) {
      if (reinterpret_cast<quintptr>(buffer[i]) == ip) {
        first = i;
        break;
      }
    }
    if (first >= 0) {
      addresses = buffer + first;
      count = captured - first;
    } else {
      // The unwinder did not get past the signal frame: the faulting instruction alone.
      faultOnly[0] = reinterpret_cast<void *>(ip);
      addresses = faultOnly;
      // A zero instruction pointer yields no frame, so the result is empty.
      count = ip != 0 ? 1 : 0;
    }
  }
  QList<StackFrame> frames;
  for (int step = 0; step < maximumSteps && step < count; ++step) {
    if (step < skip) {
      continue;
    }
    const quintptr address = reinterpret_cast<quintptr>(addresses[step]);
    // With a context, step 0 is the faulting instruction and is looked up unchanged. The others
    // are return addresses: 0x401005 is looked up as 0x401004, while the frame still reports
    // 0x401005. Zero is left alone, since subtracting one would wrap around.
    const bool exact = m_hasContext && step == 0;
    frames.append(frameAt(address, exact || address == 0 ? address : address - 1));
  }
  return frames;
}

}  // namespace execution_monitor_impl
