#pragma once

#include <QString>
#include <QtGlobal>

namespace execution_monitor_impl {

// One walked frame of a call stack.
struct StackFrame {
  quint64 address = 0;
  // Empty when no symbol was found.
  QString functionName;
  // Empty when the module lookup failed.
  QString modulePath;
  // Empty, and the line 0, without line information.
  QString sourceFile;
  qint32 line = 0;

  // Module path and " - " when known, the function name (or the address and "()"), and
  // ", line: " with the line when there is a source file.
  QString toString() const;
};

// "0x" and the address in lower-case hexadecimal, 8 digits up to 0xFFFFFFFF, else 16.
QString addressText(quint64 address);

}  // namespace execution_monitor_impl
