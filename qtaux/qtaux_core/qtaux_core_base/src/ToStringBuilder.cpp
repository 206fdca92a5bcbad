/*
 * Collects pairs of name and value in the order they are added and joins them as Class[a=1, b=2].
 * The typed variants turn their value into text and pass it to the one add() that stores it. The
 * text of a base class becomes a first entry without a name, which puts its fields in front.
 */
#include "ToStringBuilder.h"

namespace {

// Lets a caller pass the expression itself as the name: "m_id.toString()" is shown as m_id.
QString normalizedName(const QString &name) {
  static const QLatin1StringView suffix(".toString()");
  if (name.endsWith(suffix)) {
    return name.left(name.size() - suffix.size());
  }
  return name;
}

// Base[m_a=1, m_b=2] gives m_a=1, m_b=2; a text of another shape is taken whole.
QString innerPart(const QString &baseText) {
  // A name must stand before the bracket, so "[1]" stays whole. For "Base[m_a=1]", size 11 and
  // open 4 give the 5 characters "m_a=1".
  const qsizetype open = baseText.indexOf(QLatin1Char('['));
  if (open > 0 && baseText.endsWith(QLatin1Char(']'))) {
    return baseText.mid(open + 1, baseText.size() - open - 2);
  }
  return baseText;
}

}  // namespace

ToStringBuilder::ToStringBuilder(const QString &className, const QString &baseText)
    : m_className(className) {
  if (!baseText.isEmpty()) {
    m_entries.append({QString(), innerPart(baseText)});
  }
}

void ToStringBuilder::add(const QString &name, const QString &value) {
  m_entries.append({normalizedName(name), value});
}

void ToStringBuilder::add(const QString &name, const char *value) {
  add(name, QString::fromUtf8(value));
}

void ToStringBuilder::addBool(const QString &name, bool value) {
  add(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void ToStringBuilder::addByteArray(const QString &name, const QByteArray &value) {
  add(name, QString::fromLatin1(value.toHex()));
}

void ToStringBuilder::addSize(const QString &name, const QSize &value) {
  add(name, QStringLiteral("QSize[%1x%2]").arg(value.width()).arg(value.height()));
}

QString ToStringBuilder::toString() const {
  qsizetype first = 0;
  if (!m_entries.isEmpty()) {
    const auto &[name, value] = m_entries.first();
    // Only the first entry can mark the object as null, so the mark must be added before other
    // fields; behind a base text it prints like an ordinary field.
    if (name == QLatin1StringView("m_isNull") || name == QLatin1StringView("isNull()")) {
      if (value == QLatin1StringView("true")) {
        return m_className + QLatin1StringView("[Null]");
      }
      // A mark that is not "true" is left out of the output.
      first = 1;
    }
  }
  QString body;
  for (qsizetype i = first; i < m_entries.size(); ++i) {
    const auto &[name, value] = m_entries.at(i);
    // Tests the body rather than the index, because the first entry may have been skipped.
    if (!body.isEmpty()) {
      body += QLatin1StringView(", ");
    }
    if (!name.isEmpty()) {
      body += name;
      body += QLatin1Char('=');
    }
    body += value;
  }
  return m_className + QLatin1Char('[') + body + QLatin1Char(']');
}
