#include "UserSession.h"

#include "MorvekServer.h"
#include "UserSessionExpirer.h"
#include "UserSessionPool.h"
#include "UtcClock.h"
#include "core/NetworkMessage.h"

UserSession::UserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
                         const QString &, const QString &, const QByteArray &, bool,
                         MorvekServer *server, QObject *parent)
    : QObject(parent),
      m_userId(userId),
      m_userSessionId(userSessionId),
      m_userSessionIdHash(client_server_protocol::computeUserSessionIdHash(userSessionId)),
      m_clientType(clientType),
      m_server(server) {
  m_userSessionExpirer = new UserSessionExpirer(this);
}

UserSession::UserSession(const QByteArray &userSessionId, const QByteArray &udpCryptKey,
                         QObject *parent)
    : QObject(parent), m_userSessionId(userSessionId), m_udpCryptKey(udpCryptKey) {}

UserSessionExpirer::UserSessionExpirer(UserSession *session)
    : QObject(session), m_session(session), m_lastActivityUtcInMillis(currentUtcMillis()) {}

void UserSessionExpirer::restartExpireTimer() { m_lastActivityUtcInMillis = currentUtcMillis(); }

UserSessionPool::UserSessionPool(MorvekServer *server) : QObject(server), m_server(server) {}

UserSession *UserSessionPool::createUserSession(qint64 userId, const QByteArray &userSessionId,
                                                ClientType clientType,
                                                const QString &clientDeviceToken,
                                                const QString &voIpDeviceToken,
                                                const QByteArray &pushNotificationEncryptionKey,
                                                bool isClientSignedByProductionCertificate) {
  auto *session = new UserSession(userId, userSessionId, clientType, clientDeviceToken,
                                  voIpDeviceToken, pushNotificationEncryptionKey,
                                  isClientSignedByProductionCertificate, m_server, this);
  m_sessionsById.insert(userSessionId, session);
  connect(session, &QObject::destroyed, this, [this, userSessionId] {
    m_sessionsById.remove(userSessionId);
  });
  return session;
}

UserSession *UserSessionPool::userSessionByUserSessionId(const QByteArray &userSessionId) const {
  return m_sessionsById.value(userSessionId, nullptr);
}
