#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include "Asn1ArgList.h"
#include "LdapTestBytes.h"
#include "WaitUntil.h"
#include "impl/LDAPMessageEnvelope.h"

namespace ldap_test {

// A directory server on 127.0.0.1 that writes whatever octets a test gives it, for what slapd
// never sends unasked. Keeps what the client of the latest connection wrote.
class FakeLdapServer : public QTcpServer {
 public:
  FakeLdapServer() { listen(QHostAddress(QStringLiteral("127.0.0.1")), 0); }

  quint16 port() const { return serverPort(); }
  const QByteArray &received() const { return m_received; }
  void clearReceived() { m_received.clear(); }
  bool hasClient() const { return m_socket != nullptr; }

  // Waits until the client of the latest connection has written at least size octets.
  bool waitForReceived(qsizetype size) {
    return test_support::waitUntil([&] { return m_received.size() >= size; });
  }
  void write(const QByteArray &octets) {
    if (m_socket != nullptr) {
      m_socket->write(octets);
      m_socket->flush();
    }
  }
  void closeConnection() {
    if (m_socket != nullptr) {
      m_socket->disconnectFromHost();
    }
  }

 protected:
  void incomingConnection(qintptr descriptor) override {
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    m_socket = socket;
    m_received.clear();
    QObject::connect(socket, &QTcpSocket::readyRead, this,
                     [this, socket] { m_received.append(socket->readAll()); });
  }

 private:
  QPointer<QTcpSocket> m_socket;
  QByteArray m_received;
};

// A whole response message as the server writes it.
inline QByteArray responseMessage(qint32 messageId, qint32 protocolOp, qint32 code,
                                  const QString &dn = QString(),
                                  const QString &diagnosticMessage = QString(),
                                  const Asn1ArgList &after = Asn1ArgList()) {
  return ldap_impl::LDAPMessageEnvelope::fromContent(
             messageContent(messageId, protocolOp, resultElements(code, dn, diagnosticMessage),
                            after))
      .toByteArray();
}

}  // namespace ldap_test
