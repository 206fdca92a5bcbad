#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QtGlobal>

class MorvekServer;
class UserSession;

// The users its session lets control its shared screen, per room, and the announcements of
// every grant and withdrawal to them. Grant lists are kept ascending and without duplicates,
// whatever order the client sent. Has no parent: the session deletes it. Main thread only.
class RemoteControlAccessKeeper : public QObject {
  Q_OBJECT

 public:
  RemoteControlAccessKeeper(MorvekServer *server, const QByteArray &ownerUserSessionId);

  // An empty list withdraws the room's grants.
  void setRemoteControlEnabled(qint64 roomId, const QList<qint64> &enabledUserIds);
  void onScreenSharingFinished(qint64 roomId);
  bool isRemoteControlAllowed(qint64 userId, qint64 roomId) const;

  // Empty for a room without grants.
  QList<qint64> enabledUserIds(qint64 roomId) const { return m_grants.value(roomId); }

 private slots:
  void onUserSessionCreated(UserSession *session);
  void onUserSessionIsAboutToBeDestroyed(UserSession *session);

 private:
  void repeatGrantsToNewSession(const QByteArray &userSessionId);
  qint64 allowerUserId() const;
  void sendToUsers(qint64 roomId, const QList<qint64> &enabledUserIds,
                   const QList<qint64> &receiverUserIds) const;

  MorvekServer *m_server;
  QByteArray m_ownerUserSessionId;
  QMap<qint64, QList<qint64>> m_grants;
};
