#pragma once

#include <QObject>
#include <QtGlobal>

class UserSession;

// Ends its session after a period without client activity.
class UserSessionExpirer : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionExpirer(UserSession *session);

  qint64 lastActivityUtcInMillis() const;
  void restartExpireTimer();
};
