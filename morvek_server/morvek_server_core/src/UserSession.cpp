/*
 * Holds the state of one logged-in client and announces its changes through signals. Construction
 * sets up the helpers and queues the first UDP key, after which each renewal schedules the next.
 * When the last TCP connection goes, the per-connection state is cleared and the session either
 * waits for a push to bring the client back or is queued for deletion. Destruction announces the
 * end before it closes what is left, so the order of steps there matters.
 */
#include "UserSession.h"

#include <QDebug>
#include <QTimer>

#include "AesCrypt.h"
#include "Engine.h"
#include "GreenTimer.h"
#include "MorvekServer.h"
#include "RandomUtil.h"
#include "RemoteControlAccessKeeper.h"
#include "ServerPropertyEngine.h"
#include "SvcVideoQualityManager.h"
#include "TcpConnectionPool.h"
#include "User.h"
#include "UserEngine.h"
#include "UserSessionExpirer.h"
#include "UtcClock.h"
#include "core/NetworkMessage.h"

// With 256 random bits a collision is not a practical concern, so the id is not compared with
// existing ones.
QByteArray UserSession::newUserSessionId() { return randomBytes(32); }

UserSession::UserSession(qint64 userId, const QByteArray &userSessionId, ClientType clientType,
                         const QString &clientDeviceToken, const QString &voIpDeviceToken,
                         const QByteArray &pushNotificationEncryptionKey,
                         bool isClientSignedByProductionCertificate, MorvekServer *server,
                         QObject *parent)
    : QObject(parent),
      m_userId(userId),
      m_userSessionId(userSessionId),
      m_userSessionIdHash(client_server_protocol::computeUserSessionIdHash(userSessionId)),
      m_createdUtcInMillis(currentUtcMillis()),
      m_clientType(clientType),
      m_isClientSignedByProductionCertificate(isClientSignedByProductionCertificate),
      m_server(server) {
  // The expirer reads the client type and the server from this half-built session in its own
  // constructor, so both must already be set by the initializer list.
  m_userSessionExpirer = new UserSessionExpirer(this);
  m_svcVideoQualityManager = new SvcVideoQualityManager(this, this);
  // Gets no parent from this session, unlike the two helpers above, so the destructor deletes it
  // by hand.
  m_remoteControlAccessKeeper = new RemoteControlAccessKeeper(server, m_userSessionId);
  m_userIntercomSummary = emptyUserIntercomSummary();
  // The initial values are assigned directly and not through the setters, so no change signals are
  // emitted for them.
  m_clientDeviceToken = clientDeviceToken;
  m_voIpDeviceToken = voIpDeviceToken;
  m_pushNotificationEncryptionKey = pushNotificationEncryptionKey;
  m_udpCryptKeyRenewalTimer = new GreenTimer(this);
  m_udpCryptKeyRenewalTimer->setInterval(kUdpCryptKeyRenewalIntervalMillis);
  // Single shot, because renewUdpCryptKey starts it again: keys are made at about 0, 1 and 2 hours
  // after creation.
  m_udpCryptKeyRenewalTimer->setSingleShot(true);
  connect(m_udpCryptKeyRenewalTimer, &GreenTimer::timeout, this, &UserSession::renewUdpCryptKey);
  // With the session as context, Qt drops the call if the session is destroyed before the event
  // loop gets to it.
  QTimer::singleShot(0, Qt::PreciseTimer, this, &UserSession::renewUdpCryptKey);
  qDebug() << "UserSession created (userId: " << m_userId << ")";
}

UserSession::~UserSession() {
  // Has to come first: slots can still read every member here, including the remote control keeper
  // that is deleted next.
  emit isAboutToBeDestroyed(this);
  delete m_remoteControlAccessKeeper;
  m_remoteControlAccessKeeper = nullptr;
  // The pool no longer knows the session, so closing these runs no last-connection rule; nor
  // may a link made with this session as its context, which Qt would only cut after this body,
  // when the pool itself may already be half destroyed.
  const TcpConnectionList connections =
      m_server->tcpConnectionPool()->connectionsByUserSessionId(m_userSessionId);
  for (TcpConnection *connection : connections) {
    disconnect(connection, nullptr, this, nullptr);
  }
  // The list is a local copy, so it stays valid while the connections are deleted and the pool
  // changes.
  qDeleteAll(connections);
  // The log names the user and client type and leaves out the session id. The server's engine and
  // connection pool must outlive each session, as this destructor uses both.
  const QString userName = m_server->engine()->userEngine()->userByUserId(m_userId).userName();
  qDebug().nospace().noquote() << "UserSession destroyed for user \"" << userName << "\" ("
                               << m_clientType.name() << ")";
}

void UserSession::setIdleState(bool idleState) {
  if (m_idleState == idleState) {
    return;
  }
  m_idleState = idleState;
  emit idleStateChanged();
}

void UserSession::setUserIntercomSummary(const UserIntercomSummary &userIntercomSummary) {
  // Keeps repeated resets quiet: when the last connection goes and the summary is already empty,
  // nothing is announced.
  if (m_userIntercomSummary == userIntercomSummary) {
    return;
  }
  m_userIntercomSummary = userIntercomSummary;
  emit userIntercomSummaryChanged();
}

void UserSession::setUserSessionDiagnosticSettings(
    const UserSessionDiagnosticSettings &userSessionDiagnosticSettings) {
  if (m_userSessionDiagnosticSettings == userSessionDiagnosticSettings) {
    return;
  }
  m_userSessionDiagnosticSettings = userSessionDiagnosticSettings;
  emit userSessionDiagnosticSettingsChanged(this);
}

void UserSession::setClientDeviceToken(const QString &clientDeviceToken) {
  if (m_clientDeviceToken == clientDeviceToken) {
    return;
  }
  m_clientDeviceToken = clientDeviceToken;
  emit clientDeviceTokenChanged(this);
}

void UserSession::setVoIpDeviceToken(const QString &voIpDeviceToken) {
  if (m_voIpDeviceToken == voIpDeviceToken) {
    return;
  }
  m_voIpDeviceToken = voIpDeviceToken;
  emit voIpDeviceTokenChanged(this);
}

void UserSession::setPushNotificationEncryptionKey(
    const QByteArray &pushNotificationEncryptionKey) {
  if (m_pushNotificationEncryptionKey == pushNotificationEncryptionKey) {
    return;
  }
  m_pushNotificationEncryptionKey = pushNotificationEncryptionKey;
  emit pushNotificationEncryptionKeyChanged(this);
}

void UserSession::setUserPushNotificationOptions(
    const UserPushNotificationOptions &userPushNotificationOptions) {
  // Always announced: the preserver stores the snapshot again on every request.
  m_userPushNotificationOptions = userPushNotificationOptions;
  emit userPushNotificationOptionsChanged(this);
}

// On Android the VoIP token is ignored even when set. Other client types get their VoIP token,
// which may be empty.
QString UserSession::voIpPushDeviceToken() const {
  return m_clientType == ClientType::Android ? m_clientDeviceToken : m_voIpDeviceToken;
}

// Built anew from the current values on each call, so a target made before a token or key change
// does not reflect it.
PushNotificationTarget UserSession::pushNotificationTarget() const {
  return PushNotificationTarget(m_server->engine()->serverPropertyEngine()->serverId(), m_userId,
                                m_clientType, m_clientDeviceToken, m_voIpDeviceToken,
                                m_isClientSignedByProductionCertificate,
                                m_pushNotificationEncryptionKey);
}

void UserSession::onLastTcpConnectionForThisSessionIsAboutToBeDestroyed() {
  // Both resets go through the setters, so listeners hear of them whether the session then stays
  // or goes.
  setUserIntercomSummary(emptyUserIntercomSummary());
  setUserSessionDiagnosticSettings(UserSessionDiagnosticSettings());
  // A mobile session with an empty device token falls through to deletion, even if it has a VoIP
  // token.
  if (m_clientType.isMobile() && !m_clientDeviceToken.isEmpty()) {
    // Still reachable by push; a later login or connection set-up takes the session up again.
    m_pingTimes = PingTimeSeries();
    return;
  }
  qDebug() << "The" << m_clientType.name()
           << "client UserSession will be deleted because the last TcpConnection with the "
              "client was destroyed.";
  // Deferred because a connection is being destroyed right now, and the session's destructor
  // deletes connections itself.
  deleteLater();
}

// The new key is stored before the signal, so slots that call udpCryptKey() read the new one. The
// old key is not kept. The timer starts even if no key could be made, so the next attempt comes an
// interval later.
void UserSession::renewUdpCryptKey() {
  m_udpCryptKey = AesCrypt::generateKey();
  m_udpCryptKeyRenewalTimer->start();
  emit udpCryptKeyChanged(this);
}

// The summary carries the user id even when empty, so m_userId must be set before this is called.
UserIntercomSummary UserSession::emptyUserIntercomSummary() const {
  return UserIntercomSummary(m_userId, {}, {}, {}, {});
}
