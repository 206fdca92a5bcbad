#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "ClientType.h"
#include "PingTimeSeries.h"

class MorvekServer;
class UserSessionExpirer;

// One logged-in client program of one user.
class UserSession : public QObject {
  Q_OBJECT

 public:
  UserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
              const QString &clientDeviceToken, const QString &voIpDeviceToken,
              const QByteArray &pushNotificationEncryptionKey,
              bool isClientSignedByProductionCertificate, MorvekServer *server, QObject *parent);
  UserSession(const QByteArray &userSessionId, const QByteArray &udpCryptKey, QObject *parent);

  qint64 userId() const { return m_userId; }
  const QByteArray &userSessionId() const { return m_userSessionId; }
  const QByteArray &userSessionIdHash() const { return m_userSessionIdHash; }
  ClientType clientType() const { return m_clientType; }
  MorvekServer *server() const { return m_server; }
  UserSessionExpirer *userSessionExpirer() const { return m_userSessionExpirer; }
  PingTimeSeries &pingTimes() { return m_pingTimes; }
  const QByteArray &udpCryptKey() const { return m_udpCryptKey; }

 signals:
  void isAboutToBeDestroyed(UserSession *session);

 private:
  qint64 m_userId = -1;
  QByteArray m_userSessionId;
  QByteArray m_userSessionIdHash;
  ClientType m_clientType = ClientType::Unknown;
  MorvekServer *m_server = nullptr;
  UserSessionExpirer *m_userSessionExpirer = nullptr;
  PingTimeSeries m_pingTimes;
  QByteArray m_udpCryptKey;
};
