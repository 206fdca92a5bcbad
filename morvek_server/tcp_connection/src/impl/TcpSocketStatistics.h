#pragma once

#include <QHostAddress>
#include <QString>
#include <QtGlobal>

namespace tcp_connection_impl {

// Traffic of one connection, logged when its worker goes.
struct TcpSocketStatistics {
  QHostAddress peerAddress;
  qint64 startTimeInMillis = 0;
  qint64 sentBytes = 0;
  qint64 receivedBytes = 0;
  qint64 endTimeInMillis = 0;

  QString toString() const;
};

}  // namespace tcp_connection_impl
