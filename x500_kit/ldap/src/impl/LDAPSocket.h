#pragma once

#include <QList>
#include <QSslError>
#include <QSslSocket>
#include <QString>
#include <QtGlobal>

class QTimer;

namespace ldap_impl {

// The TCP or TLS connection to one directory server. Logs its own events; name lookup and the
// TCP connection must finish within the connection time-out, which is reported through
// errorOccurred as a socket time-out. Certificate errors are never ignored.
class LDAPSocket : public QSslSocket {
 public:
  static constexpr int kConnectionTimeoutMillis = 15000;
  // Smaller than the client's read, so a read that empties this buffer also asks the socket
  // for more, which is what resumes Qt's reading once the buffer was full.
  static constexpr qint64 kReadBufferOctets = 32 * 1024;

  explicit LDAPSocket(QObject *parent);
  ~LDAPSocket() override;

  // Plain TCP, or TLS from the first octet; the peer of the log lines is host:port.
  void connectTo(const QString &host, quint16 port, bool isTls);
  const QString &peer() const { return m_peer; }
  QTimer *connectionTimer() const { return m_connectionTimer; }

 private:
  void onConnected();
  void onEncrypted();
  void onError(QAbstractSocket::SocketError error);
  void onSSLErrors(const QList<QSslError> &errors);
  void onStateChanged(QAbstractSocket::SocketState state);
  void onConnectionTimeout();

  QTimer *m_connectionTimer;
  QString m_peer;
};

}  // namespace ldap_impl
