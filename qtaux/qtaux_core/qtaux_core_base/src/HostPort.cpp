/*
 * Converts between "host:port" text and a value whose null flag marks text that could not be
 * parsed. Parsing and validity are separate: "a:0" parses to a non-null value, yet isValid()
 * rejects it for its port.
 */
#include "HostPort.h"

#include "NumberParsing.h"
#include "StringUtil.h"
#include "ToStringBuilder.h"

HostPort::HostPort(const QString &host, quint16 port)
    : m_isNull(false), m_host(host), m_port(port) {}

HostPort HostPort::fromString(const QString &text) {
  const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
  if (colon < 0) {
    return HostPort();
  }
  const QString host = text.left(colon).trimmed();
  if (host.isEmpty()) {
    return HostPort();
  }
  quint16 port = 0;
  if (!parseUInt16(text.mid(colon + 1).trimmed(), port, 10)) {
    return HostPort();
  }
  return HostPort(host, port);
}

bool HostPort::isValid() const {
  // The host is trimmed again because the public constructor stores it as given, blanks included.
  return !m_isNull && !m_host.trimmed().isEmpty() && m_port != 0;
}

QString HostPort::toHostPortString() const {
  // Adds no brackets; an IPv6 host has them only if they are part of m_host, as fromString()
  // leaves them.
  return m_host + QLatin1Char(':') + QString::number(m_port);
}

QString HostPort::toString() const {
  ToStringBuilder builder(
      StringUtil::shortClassNameFromFullMethodName(QStringLiteral("HostPort::toString")));
  builder.addBool(QStringLiteral("m_isNull"), m_isNull);
  builder.add(QStringLiteral("m_host"), m_host);
  builder.add(QStringLiteral("m_port"), QString::number(m_port));
  return builder.toString();
}
