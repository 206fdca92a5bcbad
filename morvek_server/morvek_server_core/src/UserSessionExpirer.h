#pragma once

#include <QObject>
#include <QtGlobal>

#include "ClientType.h"

struct MorvekServerArgs;
class UserSession;

qint64 userSessionLifetimeMillis(ClientType clientType, const MorvekServerArgs &args);

// Ends its session after a period without client activity.
class UserSessionExpirer : public QObject {
  Q_OBJECT

 public:
  explicit UserSessionExpirer(UserSession *session);

  qint64 lastActivityUtcInMillis() const;
  void restartExpireTimer();
};
