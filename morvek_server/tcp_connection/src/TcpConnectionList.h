#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "core/NetworkMessage.h"

class TcpConnection;

// The connections one message goes to. May hold null entries and duplicates; the operations
// skip or remove them with a Critical line. Main thread only.
class TcpConnectionList : public QList<TcpConnection *> {
 public:
  using QList<TcpConnection *>::QList;
  TcpConnectionList() = default;
  TcpConnectionList(const QList<TcpConnection *> &list) : QList<TcpConnection *>(list) {}

  // In list order, each connection once, with its protocol version in [minimum, maximum].
  TcpConnectionList allByClientProtocolVersionRange(qint16 minimum, qint16 maximum) const;
  // Removes the entries bound to the session (an empty id removes those without one) and nulls.
  void removeAllByUserSessionId(const QByteArray &userSessionId);
  // To every connection that has been through a handshake, each once.
  void sendToClients(const client_server_protocol::NetworkMessage &networkMessage) const;
};
