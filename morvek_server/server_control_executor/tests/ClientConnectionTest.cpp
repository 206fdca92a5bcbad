/*
 * Checks how a connection treats a failing write and a send without a connected socket. Subclasses
 * put a socket with switchable failure under the real connection code, and a local stub server
 * counts the connections that follow. Both tests pin down that a payload which cannot be sent is
 * logged and dropped, not kept for later.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QSslSocket>

#include "ControlServerStub.h"
#include "LogCapture.h"
#include "control/PingRequest.h"
#include "impl/ClientConnection.h"

using namespace control_test;
using namespace morvek_server_control_protocol;
using morvek_server_control_executor_impl::ClientConnection;

namespace {

// A socket whose writes fail once told to, as a socket in trouble does.
class FailingSocket : public QSslSocket {
 public:
  using QSslSocket::QSslSocket;
  bool m_failWrites = false;

 protected:
  qint64 writeData(const char *data, qint64 length) override {
    return m_failWrites ? -1 : QSslSocket::writeData(data, length);
  }
};

class FailingSocketConnection : public ClientConnection {
 public:
  using ClientConnection::ClientConnection;
  // Becomes null by itself when the connection deletes the socket, so a test can poll it across a
  // reconnect.
  QPointer<FailingSocket> m_lastSocket;

 protected:
  QSslSocket *newSocket() override {
    m_lastSocket = new FailingSocket(this);
    return m_lastSocket;
  }
};

TEST(ClientConnectionTest, AWriteErrorLeadsToANewConnection) {
  ControlServerStub stub(StubIdentity::A);
  FailingSocketConnection connection(HostPort(QStringLiteral("127.0.0.1"), stub.port()),
                                     certificate(StubIdentity::A), 1);
  connection.start();
  ASSERT_TRUE(waitUntil([&] { return stub.connectionsEncrypted() == 1; }));

  test_support::LogCapture logs;
  connection.m_lastSocket->m_failWrites = true;
  connection.sendToServer(PingRequest(1, 2, 3).toByteArray());
  // Checked straight after the send, so the failure has to be logged within the call itself.
  EXPECT_EQ(logs.texts(QtCriticalMsg), QStringList{QStringLiteral("m_socket write error")});
  ASSERT_TRUE(waitUntil([&] { return stub.connectionsEncrypted() == 2; }));

  // The new socket carries what is sent next.
  ASSERT_TRUE(waitUntil([&] {
    // The stub may count the connection before the client side is ready, so the client's own
    // socket is checked too.
    return connection.m_lastSocket != nullptr &&
           connection.m_lastSocket->state() == QAbstractSocket::ConnectedState;
  }));
  connection.sendToServer(PingRequest(4, 5, 6).toByteArray());
  // One message in all: the ping whose write failed is not sent again.
  ASSERT_TRUE(waitUntil([&] { return stub.received().size() == 1; }));
  EXPECT_EQ(stub.received().front()->toByteArray(), PingRequest(4, 5, 6).toByteArray());
}

TEST(ClientConnectionTest, NothingIsQueuedWhileDisconnected) {
  ClientConnection connection(HostPort(QStringLiteral("127.0.0.1"), 1), QSslCertificate(), 1000);
  test_support::LogCapture logs;
  connection.sendToServer(QByteArray("before start"));
  connection.start();
  // Nothing waits between start() and this send, so the socket exists but is still connecting.
  connection.sendToServer(QByteArray("while connecting"));
  EXPECT_EQ(logs.texts(QtCriticalMsg), (QStringList{QStringLiteral("m_socket is nullptr"),
                                                    QStringLiteral("m_socket is not connected")}));
}

}  // namespace
