#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QSharedDataPointer>
#include <QString>

class PushTokenData;

// A short-lived access token of FCM or APNs with the instant it stops being valid.
class PushToken {
 public:
  // The null token: no bytes, an invalid expiry.
  PushToken();
  // Not null; accessToken goes into the authorisation header exactly as it stands.
  PushToken(const QByteArray &accessToken, const QDateTime &expiresAt);
  PushToken(const PushToken &other);
  PushToken(PushToken &&other) noexcept;
  PushToken &operator=(const PushToken &other);
  PushToken &operator=(PushToken &&other) noexcept;
  ~PushToken();

  bool isNull() const;
  const QByteArray &accessToken() const;
  const QDateTime &expiresAt() const;

  bool operator==(const PushToken &other) const;

  // The token only as its length, with the expiry.
  QString toString() const;

 private:
  QSharedDataPointer<PushTokenData> d;
};

Q_DECLARE_METATYPE(PushToken)
