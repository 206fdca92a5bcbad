#pragma once

#include <QString>
#include <QtGlobal>

// A host name or address with a TCP or UDP port.
class HostPort {
 public:
  // The null value: empty host, port 0.
  HostPort() = default;
  // Never null, whatever the host and port hold.
  HostPort(const QString &host, quint16 port);

  // "host:port", split at the last colon (so "[::1]:8080" has the host "[::1]"), both parts
  // trimmed. Null when there is no colon, the host is empty or the port is not a number from
  // 0 to 65535. Logs nothing.
  static HostPort fromString(const QString &text);

  bool isNull() const { return m_isNull; }
  const QString &host() const { return m_host; }
  quint16 port() const { return m_port; }

  // Not null, a host that is not blank, and a port other than 0.
  bool isValid() const;
  QString toHostPortString() const;
  QString toString() const;

  friend bool operator==(const HostPort &a, const HostPort &b) = default;

 private:
  bool m_isNull = true;
  QString m_host;
  quint16 m_port = 0;
};
