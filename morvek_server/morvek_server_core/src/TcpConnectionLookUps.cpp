#include "TcpConnectionLookUps.h"

TcpConnectionList tcpConnectionsByUserIds(MorvekServer *server, const QList<qint64> &userIds) {
  Q_UNUSED(server);
  Q_UNUSED(userIds);
  return {};
}
