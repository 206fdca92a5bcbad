#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QtGlobal>

#include "PresenceStatus.h"

class MorvekServer;
class TcpConnection;
class UserSession;

// The presence every other user sees for a user: the status the user chose, turned into Away
// while every non-web session is idle or unconnected, or into BusyMeeting while the user is in
// an intercom room. Announces each change to the users concerned. Main thread only.
class PresenceStatusManager : public QObject {
  Q_OBJECT

 public:
  explicit PresenceStatusManager(MorvekServer *server);

  // Computed afresh from the sessions.
  PresenceStatus finalPresenceStatus(qint64 userId) const;
  // The status last announced; for a user never seen, computed and kept without announcing.
  PresenceStatus presenceStatus(qint64 userId);
  // Kept in memory only, until the server stops; a user who never chose counts as Available.
  void setPresenceStatus(qint64 userId, PresenceStatus presenceStatus);
  // The list must not be empty.
  bool isEveryNonWebUserSessionIsIdleOrNoConnections(const QList<UserSession *> &sessions) const;

 public slots:
  void onUserSessionIdSet(TcpConnection *connection);
  // Each of these refreshes once, on a later turn of the event loop, so the refresh sees the
  // state after the current event (an ending session or connection gone).
  void scheduleRefresh(UserSession *session);
  void scheduleRefreshByUserId(qint64 userId);
  void refreshFinalPresenceStatus(qint64 userId);

 private:
  MorvekServer *m_server;
  QHash<qint64, PresenceStatus::Value> m_chosenStatuses;
  QHash<qint64, PresenceStatus::Value> m_finalStatuses;
};
