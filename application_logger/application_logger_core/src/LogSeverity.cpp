/*
 * Translates Qt's message types into severities and severities into their display names.
 */
#include "LogSeverity.h"

#include <QDebug>

// Mapped case by case because Qt numbers its types differently: QtDebugMsg is 0, for instance,
// while Debug is 4.
LogSeverity LogSeverity::fromQtMsgType(QtMsgType type) {
  switch (type) {
    case QtDebugMsg:
      return Debug;
    case QtInfoMsg:
      return Info;
    case QtWarningMsg:
      return Warning;
    case QtCriticalMsg:
      return Critical;
    case QtFatalMsg:
      return Fatal;
  }
  // Reached only for a type outside Qt's five, which then counts as the least severe.
  return Debug;
}

QString LogSeverity::name() const {
  switch (m_value) {
    case Fatal:
      return QStringLiteral("Fatal");
    case Critical:
      return QStringLiteral("Critical");
    case Warning:
      return QStringLiteral("Warning");
    case Info:
      return QStringLiteral("Info");
    case Debug:
      return QStringLiteral("Debug");
  }
  // A value outside the enum, such as 7, is logged as critical and returned as the text "7".
  const QString number = QString::number(intValue());
  qCritical() << "Unexpected m_value:" << number;
  return number;
}
