#include "ControlServerStub.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSslConfiguration>

#include "DataFrame.h"
#include "SplitDelivery.h"

namespace control_test {
namespace {

// openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 36500
//   -subj "/CN=control.example", run twice.
const char kCertificateA[] = R"(-----BEGIN CERTIFICATE-----
MIIBjDCCATGgAwIBAgIUcP9ryP66mQkGx3RCOB8bplBe/x0wCgYIKoZIzj0EAwIw
GjEYMBYGA1UEAwwPY29udHJvbC5leGFtcGxlMCAXDTI2MTIxNzE2MzYwNFoYDzIx
MjYxMTIzMTYzNjA0WjAaMRgwFgYDVQQDDA9jb250cm9sLmV4YW1wbGUwWTATBgcq
hkjOPQIBBggqhkjOPQMBBwNCAAQQAUBE1pKZN9Rmzs5/XNWc9SGdSg3iRMTZxOk3
BBmpKgXQbNwqQ77Kt9ewyEIfCqfPeQ2kJtbSTd3wW6eQc2Sro1MwUTAdBgNVHQ4E
FgQUY+WdO78T28s3jOX9oLwTAHRMsIgwHwYDVR0jBBgwFoAUY+WdO78T28s3jOX9
oLwTAHRMsIgwDwYDVR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNJADBGAiEA5O44
v8LCZMHaffLZqdm47eWTRXIsbLNlaHSmz8bHuc4CIQDpqgziD0GS5f3ak26i4Ar1
566FEk5t4IWgqg/E0xEBqw==
-----END CERTIFICATE-----
)";
const char kPrivateKeyA[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgHKy+AbKObULbNA+p
Q9ajfmj6gYtcaFPNYnlPKlC7BOKhRANCAAQQAUBE1pKZN9Rmzs5/XNWc9SGdSg3i
RMTZxOk3BBmpKgXQbNwqQ77Kt9ewyEIfCqfPeQ2kJtbSTd3wW6eQc2Sr
-----END PRIVATE KEY-----
)";
const char kCertificateB[] = R"(-----BEGIN CERTIFICATE-----
MIIBjDCCATGgAwIBAgIUULYaQESm2EJKLN97ncQkErz9JIcwCgYIKoZIzj0EAwIw
GjEYMBYGA1UEAwwPY29udHJvbC5leGFtcGxlMCAXDTI2MTIxNzE2MzYwNFoYDzIx
MjYxMTIzMTYzNjA0WjAaMRgwFgYDVQQDDA9jb250cm9sLmV4YW1wbGUwWTATBgcq
hkjOPQIBBggqhkjOPQMBBwNCAARRQOJpr5SwLwkoAJCyYOdjL+ixLSjKsjWqjqMe
4ZyNtILnv5f7ROOYOtSh1k4YZ+EFwrFskirRtME/4UWG1anao1MwUTAdBgNVHQ4E
FgQUXw4mxTHq4l/6W4/6HAYH0KYnGz0wHwYDVR0jBBgwFoAUXw4mxTHq4l/6W4/6
HAYH0KYnGz0wDwYDVR0TAQH/BAUwAwEB/zAKBggqhkjOPQQDAgNJADBGAiEAwCYm
4JKEYu/CaYctPWxOMfEd4xv6Yht3PZw9xbB7TacCIQD6/kiTLIYJbmF+mYKx93kD
dWsvtNRbw+iqb8AGgEW/QA==
-----END CERTIFICATE-----
)";
const char kPrivateKeyB[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgWZt9pxNXnWg4midy
Lr5J4DJNcLXlCnTmoyvls5LTw0uhRANCAARRQOJpr5SwLwkoAJCyYOdjL+ixLSjK
sjWqjqMe4ZyNtILnv5f7ROOYOtSh1k4YZ+EFwrFskirRtME/4UWG1ana
-----END PRIVATE KEY-----
)";

QSslKey privateKey(StubIdentity identity) {
  return QSslKey(QByteArray(identity == StubIdentity::A ? kPrivateKeyA : kPrivateKeyB), QSsl::Ec,
                 QSsl::Pem);
}

}  // namespace

QByteArray certificatePem(StubIdentity identity) {
  return QByteArray(identity == StubIdentity::A ? kCertificateA : kCertificateB);
}

QSslCertificate certificate(StubIdentity identity) {
  return QSslCertificate(certificatePem(identity), QSsl::Pem);
}

bool waitUntil(const std::function<bool()> &done, int limitMillis) {
  const QDeadlineTimer deadline(limitMillis);
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

ControlServerStub::ControlServerStub(StubIdentity identity) {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(certificate(identity));
  configuration.setPrivateKey(privateKey(identity));
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  m_server.setSslConfiguration(configuration);
  connect(&m_server, &QSslServer::startedEncryptionHandshake, this,
          [this](QSslSocket *) { ++m_handshakesStarted; });
  connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
    while (m_server.hasPendingConnections()) {
      auto *socket = static_cast<QSslSocket *>(m_server.nextPendingConnection());
      ++m_connectionsEncrypted;
      m_latest = socket;
      m_inBuffer.clear();
      connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
      onReadyRead(socket);
    }
  });
  m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0);
}

qsizetype ControlServerStub::receivedCount(
    morvek_server_control_protocol::NetworkMessageType type) const {
  return std::count_if(m_received.begin(), m_received.end(),
                       [type](const auto &message) { return message->type() == type; });
}

void ControlServerStub::sendRaw(const QByteArray &bytes) {
  if (m_latest != nullptr) {
    m_latest->write(bytes);
  }
}

bool ControlServerStub::sendInPieces(const QByteArray &bytes,
                                     const split_delivery::Delivery &delivery,
                                     const std::function<void()> &afterFirstPiece) {
  return m_latest != nullptr &&
         split_delivery::writeInPieces(m_latest, bytes, delivery, afterFirstPiece);
}

void ControlServerStub::send(const morvek_server_control_protocol::NetworkMessage &message) {
  sendRaw(DataFrame(message.toByteArray()).toByteArray());
}

void ControlServerStub::dropConnection() {
  if (m_latest != nullptr) {
    m_latest->disconnectFromHost();
    m_latest = nullptr;
  }
}

void ControlServerStub::onReadyRead(QSslSocket *socket) {
  if (socket != m_latest) {
    return;
  }
  m_inBuffer.append(socket->readAll());
  for (DataFrame frame = DataFrame::readFrom(&m_inBuffer, 0x800000); !frame.isNull();
       frame = DataFrame::readFrom(&m_inBuffer, 0x800000)) {
    std::unique_ptr<morvek_server_control_protocol::NetworkMessage> message =
        morvek_server_control_protocol::NetworkMessage::createFromByteArray(frame.data());
    if (message != nullptr) {
      m_received.push_back(std::move(message));
    }
  }
}

}  // namespace control_test
