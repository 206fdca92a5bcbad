#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

#include "NativeTestClient.h"

namespace test_support {

// Two ends of one plain loopback connection. The server end has no parent: whoever takes it
// over owns it.
struct SocketPair {
  std::unique_ptr<QTcpSocket> client;
  QTcpSocket *server = nullptr;

  static SocketPair open() {
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost, 0);
    SocketPair pair;
    pair.client = std::make_unique<QTcpSocket>();
    pair.client->connectToHost(QHostAddress::LocalHost, listener.serverPort());
    test_support::waitUntil([&] {
      return listener.hasPendingConnections() &&
             pair.client->state() == QAbstractSocket::ConnectedState;
    });
    pair.server = listener.nextPendingConnection();
    if (pair.server != nullptr) {
      pair.server->setParent(nullptr);
    }
    return pair;
  }
};

}  // namespace test_support
