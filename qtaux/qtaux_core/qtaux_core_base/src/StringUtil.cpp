/*
 * Takes class names out of qualified method names and normalizes texts, without state shared
 * between the calls.
 */
#include "StringUtil.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// The "::"-separated components of a qualified function name, or an empty list (after a
// Critical log line) when there are fewer than two.
QStringList methodNameComponents(const QString &fullMethodName) {
  if (fullMethodName.isEmpty()) {
    qCritical() << "fullMethodName is empty";
    return {};
  }
  // Empty parts are skipped, so a leading "::" changes nothing.
  const QStringList components =
      fullMethodName.split(QLatin1StringView("::"), Qt::SkipEmptyParts);
  if (components.size() < 2) {
    qCritical() << "Wrong fullMethodName:" << fullMethodName;
    return {};
  }
  return components;
}

}  // namespace

QString StringUtil::shortClassNameFromFullMethodName(const QString &fullMethodName) {
  const QStringList components = methodNameComponents(fullMethodName);
  // The last part is the method, so the class is the one before it.
  return components.isEmpty() ? QString() : components.at(components.size() - 2);
}

QString StringUtil::fullClassNameFromFullMethodName(const QString &fullMethodName) {
  QStringList components = methodNameComponents(fullMethodName);
  if (components.isEmpty()) {
    return QString();
  }
  components.removeLast();
  return components.join(QLatin1StringView("::"));
}

QString StringUtil::stripHtmlTags(const QString &text) {
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
  QString result = text;
  // Tags go first, so that the blanks they leave merge with those around them in the next step: "a
  // <b>c</b>" becomes "a c " with one blank at the end.
  result.replace(tag, QStringLiteral(" "));
  result.replace(whiteSpace, QStringLiteral(" "));
  return result;
}

QStringList StringUtil::splitLines(const QString &text) {
  QString normalized = text;
  // CR LF must be replaced before the single CR, or each such pair would count as two line ends.
  normalized.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
  normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // An empty text gives one empty line, and a line end at the close of the text gives an empty
  // last line.
  return normalized.split(QLatin1Char('\n'));
}
