#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "ClientType.h"

class MorvekServer;
class UserSession;

// The logged-in sessions.
class UserSessionPool : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionPool(MorvekServer *server);

  UserSession *createUserSession(qint64 userId, const QByteArray &userSessionId,
                                 ClientType clientType, const QString &clientDeviceToken,
                                 const QString &voIpDeviceToken,
                                 const QByteArray &pushNotificationEncryptionKey,
                                 bool isClientSignedByProductionCertificate);
  UserSession *userSessionByUserSessionId(const QByteArray &userSessionId) const;

 signals:
  void userSessionUdpCryptKeyChanged(UserSession *session);

 private:
  MorvekServer *m_server;
  QHash<QByteArray, UserSession *> m_sessionsById;
};
