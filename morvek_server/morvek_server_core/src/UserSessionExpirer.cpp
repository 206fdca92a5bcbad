/*
 * Deletes a user session that has shown no activity for the lifetime of its client type. The
 * countdown starts with the session, and restartExpireTimer begins it again in full. Client types
 * without a lifetime get no timer, and only their activity time is kept.
 */
#include "UserSessionExpirer.h"

#include <QDebug>

#include "GreenTimer.h"
#include "MorvekServer.h"
#include "MorvekServerArgs.h"
#include "UserSession.h"
#include "UtcClock.h"

qint64 userSessionLifetimeMillis(ClientType clientType, const MorvekServerArgs &args) {
  switch (clientType.value()) {
    case ClientType::Web:
      // Widened before multiplying: 30 days are 2592000 s, and times 1000 that no longer fits in
      // 32 bits.
      return qint64(args.m_webApiSessionTimeoutInSec) * 1000;
    case ClientType::Android:
    case ClientType::iOS:
      return qint64(args.m_mobileSessionTimeoutInSec) * 1000;
    default:
      return -1;
  }
}

UserSessionExpirer::UserSessionExpirer(UserSession *session)
    : QObject(session), m_session(session), m_lastActivityUtcInMillis(currentUtcMillis()) {
  const qint64 lifetimeMillis =
      userSessionLifetimeMillis(session->clientType(), session->server()->args());
  // -1 means no expiry; restartExpireTimer relies on the timer pointer staying null then.
  if (lifetimeMillis == -1) {
    return;
  }
  m_expireTimer = new GreenTimer(this);
  connect(m_expireTimer, &GreenTimer::timeout, this, &UserSessionExpirer::onExpireTimeout);
  m_expireTimer->setInterval(lifetimeMillis);
  m_expireTimer->setSingleShot(true);
  m_expireTimer->start();
}

void UserSessionExpirer::restartExpireTimer() {
  m_lastActivityUtcInMillis = currentUtcMillis();
  if (m_expireTimer != nullptr) {
    m_expireTimer->start();
  }
}

void UserSessionExpirer::onExpireTimeout() {
  qDebug() << "The" << m_session->clientType().name()
           << "client UserSession will be deleted because it has expired by timeout.";
  // Deferred, because the session owns this expirer and the timer whose signal is still being
  // delivered.
  m_session->deleteLater();
}
