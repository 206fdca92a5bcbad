/*
 * Collects user ids in a set and restarts a single-shot timer with each batch; when it fires, the
 * connections of each collected user get one event, however often the id was enqueued.
 */
#include "DataSyncRequiredEventSender.h"

#include "DataSyncRequiredEvent.h"
#include "GreenTimer.h"
#include "MorvekServer.h"
#include "TcpConnectionLookUps.h"
#include "UserSessionPool.h"

DataSyncRequiredEventSender::DataSyncRequiredEventSender(MorvekServer *server, QObject *parent)
    : QObject(parent), m_server(server), m_timer(new GreenTimer(this)) {
  m_timer->setSingleShot(true);
  connect(m_timer, &GreenTimer::timeout, this, &DataSyncRequiredEventSender::onService);
}

void DataSyncRequiredEventSender::enqueueUserIds(const QList<qint64> &userIds) {
  for (const qint64 userId : userIds) {
    m_pendingUserIds.insert(userId);
  }
  // With the default pause, calls at 0, 60 and 120 ms lead to one sending at about 220 ms.
  if (!m_pendingUserIds.isEmpty()) {
    m_timer->start(m_intervalMillis);
  }
}

void DataSyncRequiredEventSender::onService() {
  const client_server_protocol::DataSyncRequiredEvent event(false);
  for (const qint64 userId : std::as_const(m_pendingUserIds)) {
    tcpConnectionsByUserId(m_server, userId).sendToClients(event);
  }
  // Without this the next firing would tell the same users again and isPending() would stay true.
  m_pendingUserIds.clear();
}
