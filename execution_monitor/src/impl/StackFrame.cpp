/*
 * Formats a frame and its address as one line of a crash report's call stack.
 */
#include "impl/StackFrame.h"

namespace execution_monitor_impl {

QString addressText(quint64 address) {
  // The width covers the digits only, since the pattern supplies the 0x: 0x401000 becomes
  // 0x00401000.
  const int width = address <= 0xFFFFFFFFull ? 8 : 16;
  return QStringLiteral("0x%1").arg(address, width, 16, QLatin1Char('0'));
}

QString StackFrame::toString() const {
  QString text;
  if (!modulePath.isEmpty()) {
    text += modulePath + QStringLiteral(" - ");
  }
  if (!functionName.isEmpty()) {
    text += functionName;
  } else {
    text += addressText(address) + QStringLiteral("()");
  }
  if (!sourceFile.isEmpty()) {
    text += QStringLiteral(", line: ") + QString::number(line);
  }
  return text;
}

}  // namespace execution_monitor_impl
