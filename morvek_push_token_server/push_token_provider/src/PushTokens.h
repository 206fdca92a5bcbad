#pragma once

#include <QMetaType>
#include <QString>

#include "PushToken.h"

// One access token per push service: APNs and FCM.
class PushTokens {
 public:
  // Both tokens null.
  PushTokens() = default;
  PushTokens(const PushToken &apnsPushToken, const PushToken &fcmPushToken);

  const PushToken &apnsPushToken() const { return m_apnsPushToken; }
  const PushToken &fcmPushToken() const { return m_fcmPushToken; }

  // Only when both tokens are null.
  bool isNull() const;

  bool operator==(const PushTokens &other) const = default;

  QString toString() const;

 private:
  PushToken m_apnsPushToken;
  PushToken m_fcmPushToken;
};

Q_DECLARE_METATYPE(PushTokens)
