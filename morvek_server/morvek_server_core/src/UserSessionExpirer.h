#pragma once

#include <QObject>
#include <QtGlobal>

#include "ClientType.h"

class GreenTimer;
struct MorvekServerArgs;
class UserSession;

// How long a session of the client type lives without client activity; -1 for no expiry.
// Web and mobile sessions take their time-outs from the settings, desktop ones never expire.
qint64 userSessionLifetimeMillis(ClientType clientType, const MorvekServerArgs &args);

// Ends its session one lifetime after the latest client activity. Main thread only.
class UserSessionExpirer : public QObject {
  Q_OBJECT

 public:
  // The session is also the parent.
  explicit UserSessionExpirer(UserSession *session);

  // Marks client activity now and pushes the expiry back by a full lifetime.
  void restartExpireTimer();

  // Wall-clock time of the latest client activity: construction or the latest restart.
  qint64 lastActivityUtcInMillis() const { return m_lastActivityUtcInMillis; }
  // Null for client types without expiry.
  GreenTimer *expireTimer() const { return m_expireTimer; }

 private slots:
  void onExpireTimeout();

 private:
  UserSession *m_session;
  qint64 m_lastActivityUtcInMillis;
  GreenTimer *m_expireTimer = nullptr;
};
