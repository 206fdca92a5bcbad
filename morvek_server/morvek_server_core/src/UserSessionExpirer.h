#pragma once

#include <QObject>
#include <QtGlobal>

class UserSession;

// Ends its session after a period without client activity.
class UserSessionExpirer : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionExpirer(UserSession *session);

  void restartExpireTimer();
  qint64 lastActivityUtcInMillis() const { return m_lastActivityUtcInMillis; }

 private:
  UserSession *m_session;
  qint64 m_lastActivityUtcInMillis;
};
