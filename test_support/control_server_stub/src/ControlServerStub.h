#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <functional>
#include <memory>

#include "control/NetworkMessage.h"

namespace split_delivery {
struct Delivery;
}

// A control server on 127.0.0.1 for the tests: TLS with one of two self-signed certificates,
// DataFrame records both ways.
namespace control_test {

enum class StubIdentity { A, B };

QSslCertificate certificate(StubIdentity identity);
QByteArray certificatePem(StubIdentity identity);

// Runs the event loop until `done` holds or `limitMillis` pass; whether it holds.
bool waitUntil(const std::function<bool()> &done, int limitMillis = 30000);

class ControlServerStub : public QObject {
 public:
  explicit ControlServerStub(StubIdentity identity);

  quint16 port() const { return m_server.serverPort(); }
  // Connections whose TLS handshake began, and those that finished it.
  int handshakesStarted() const { return m_handshakesStarted; }
  int connectionsEncrypted() const { return m_connectionsEncrypted; }
  // Messages read on every connection so far, in order.
  const std::vector<std::shared_ptr<morvek_server_control_protocol::NetworkMessage>> &received()
      const {
    return m_received;
  }
  qsizetype receivedCount(morvek_server_control_protocol::NetworkMessageType type) const;

  // Written in one piece on the latest encrypted connection.
  void sendRaw(const QByteArray &bytes);
  void send(const morvek_server_control_protocol::NetworkMessage &message);
  // Written in the pieces of `delivery` on the latest encrypted connection, as
  // split_delivery::writeInPieces does; false without a connection or when a piece did not leave.
  bool sendInPieces(const QByteArray &bytes, const split_delivery::Delivery &delivery,
                    const std::function<void()> &afterFirstPiece = {});
  // Closes the latest connection from this side.
  void dropConnection();

 private:
  void onReadyRead(QSslSocket *socket);

  QSslServer m_server;
  QSslSocket *m_latest = nullptr;
  QByteArray m_inBuffer;
  int m_handshakesStarted = 0;
  int m_connectionsEncrypted = 0;
  std::vector<std::shared_ptr<morvek_server_control_protocol::NetworkMessage>> m_received;
};

}  // namespace control_test
