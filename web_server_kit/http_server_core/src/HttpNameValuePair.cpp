/*
 * Builds pairs that count as present even when name and value are both empty, and renders a pair's
 * three fields as text.
 */
#include "HttpNameValuePair.h"

#include "ToStringBuilder.h"

HttpNameValuePair::HttpNameValuePair(const QString &name, const QString &value)
    : m_isNull(false), m_name(name), m_value(value) {}

QString HttpNameValuePair::toString() const {
  ToStringBuilder builder(QStringLiteral("HttpNameValuePair"));
  builder.addBool(QStringLiteral("m_isNull"), m_isNull);
  builder.add(QStringLiteral("m_name"), m_name);
  builder.add(QStringLiteral("m_value"), m_value);
  return builder.toString();
}
