/*
 * Answers a user's presence from two facts: whether the server's pool holds a session of the user,
 * and the status last chosen. setPresenceStatus only writes the map that presenceStatus reads, and
 * sends nothing.
 */
#pragma once

#include <QHash>
#include <QObject>
#include <QtGlobal>

#include "MorvekServer.h"
#include "PresenceStatus.h"
#include "UserSessionPool.h"

// The presence of the sessions' users. Keeps only the chosen statuses yet.
class PresenceStatusManager : public QObject {
  Q_OBJECT

 public:
  explicit PresenceStatusManager(MorvekServer *server);

  PresenceStatus presenceStatus(qint64 userId) const {
    // The cast is not checked, so the parent must stay the MorvekServer given to the constructor.
    auto *server = static_cast<MorvekServer *>(parent());
    if (server->userSessionPool()->userSessionsByUserId(userId).isEmpty()) {
      return PresenceStatus::Offline;
    }
    return m_chosenPresenceStatuses.value(userId, PresenceStatus::Available);
  }
  void setPresenceStatus(qint64 userId, PresenceStatus presenceStatus) {
    // A choice made without a session is kept and shows once one exists.
    m_chosenPresenceStatuses.insert(userId, presenceStatus);
  }

 private:
  QHash<qint64, PresenceStatus> m_chosenPresenceStatuses;
};
