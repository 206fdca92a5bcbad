#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QSslSocket>
#include <QString>
#include <functional>

#include "core/NetworkMessage.h"

namespace test_support {

// A native client of the shared port: TLS without peer verification, framed records, messages.
// Received frames are kept as their payloads; the event loop must run for anything to move.
class NativeTestClient : public QObject {
  Q_OBJECT

 public:
  explicit NativeTestClient(QObject *parent = nullptr);
  ~NativeTestClient() override;

  // Connects to 127.0.0.1 and waits for the TLS handshake; false when it does not finish.
  bool connectToServer(quint16 port);

  // Leaves everything the server sends unread, so that its buffers fill.
  void stopReading();

  void send(const client_server_protocol::NetworkMessage &message,
            bool isCompressionAllowed = false);
  // Bytes as they are, framed or not.
  void sendRaw(const QByteArray &bytes);

  const QList<QByteArray> &receivedPayloads() const { return m_receivedPayloads; }
  // The messages of the received payloads, null where a payload is no message.
  QList<QSharedPointer<client_server_protocol::NetworkMessage>> receivedMessages() const;

  bool waitForPayloads(qsizetype count, int limitMillis = 20000);
  bool waitForDisconnected(int limitMillis = 20000);
  bool isConnected() const;
  QSslSocket *socket() const { return m_socket; }

 private:
  void onReadyRead();

  QSslSocket *m_socket;
  QByteArray m_inBuffer;
  QList<QByteArray> m_receivedPayloads;
  bool m_disconnected = false;
};

// Runs the event loop until the condition holds; false when it still fails after the limit.
bool waitUntil(const std::function<bool()> &condition, int limitMillis = 20000);

}  // namespace test_support
