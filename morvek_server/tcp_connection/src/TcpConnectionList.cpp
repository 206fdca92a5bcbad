/*
 * Filters a list of connections by protocol version, prunes it by session, and broadcasts by
 * framing a message once and passing that shared frame holder along the filtered result.
 */
#include "TcpConnectionList.h"

#include <QDebug>
#include <QSet>

#include "TcpConnection.h"

namespace {
const char *const kNullEntryText = "The nullptr encountered while a Connection* expected.";
}

TcpConnectionList TcpConnectionList::allByClientProtocolVersionRange(qint16 minimum,
                                                                     qint16 maximum) const {
  TcpConnectionList result;
  QSet<TcpConnection *> seen;
  for (TcpConnection *connection : *this) {
    if (connection == nullptr) {
      qCritical() << kNullEntryText;
      continue;
    }
    if (seen.contains(connection)) {
      qCritical() << "Duplicate connection encountered. Ignored.";
      continue;
    }
    // Recorded before the version test, so a repeat is reported even when its version is out of
    // range.
    seen.insert(connection);
    const qint32 version = connection->clientProtocolVersion();
    if (minimum <= version && version <= maximum) {
      result.append(connection);
    }
  }
  return result;
}

void TcpConnectionList::removeAllByUserSessionId(const QByteArray &userSessionId) {
  removeIf([&userSessionId](TcpConnection *connection) {
    if (connection == nullptr) {
      qCritical() << kNullEntryText;
      return true;
    }
    return connection->userSessionId() == userSessionId;
  });
}

void TcpConnectionList::sendToClients(
    const client_server_protocol::NetworkMessage &networkMessage) const {
  FramedNetworkMessage framed(networkMessage);
  // The filtered copy holds no nulls, so its entries are dereferenced unchecked; the default
  // version -1 fails 0 <= version, which leaves out connections whose version was never set.
  for (TcpConnection *connection : allByClientProtocolVersionRange(0, 0x7FFF)) {
    connection->sendToClient(framed);
  }
}
