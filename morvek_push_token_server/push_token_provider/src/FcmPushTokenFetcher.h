#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include "FcmServiceAccount.h"
#include "PushToken.h"

// One exchange of a JSON Web Token, signed with a service account's key, for an FCM access
// token at the account's token endpoint. Started once; finishes once, by the reply or by the
// time-out, with `done`, and then deletes itself. Main thread only.
class FcmPushTokenFetcher : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kDefaultTimeoutMillis = 1500;

  FcmPushTokenFetcher(const FcmServiceAccount &serviceAccount, QObject *parent);

  // Before start; tests shorten it.
  void setTimeoutMillis(qint64 timeoutMillis) { m_timeoutMillis = timeoutMillis; }

  // Sends the token request, also when the token could not be signed (the endpoint then
  // refuses it).
  void start();

  // The token endpoint's JSON reply: "access_token" (not blank) and "expires_in" (seconds,
  // a number or a decimal text). Anything else gives the null token, with the reader's error
  // list in *errorString and a Critical line.
  static PushToken parseResponse(const QByteArray &body, QString *errorString);

  // The signed token; empty when the key cannot be loaded or signing fails.
  QString composeJwt() const;

 signals:
  // A valid token and an empty text, or the null token and what went wrong.
  void done(const PushToken &fcmPushToken, const QString &errorString);

 private slots:
  void onNetworkReplyFinished();
  void finalize(const PushToken &fcmPushToken, const QString &errorString);

 private:
  FcmServiceAccount m_serviceAccount;
  qint64 m_timeoutMillis = kDefaultTimeoutMillis;
  bool m_isFinalized = false;
};
