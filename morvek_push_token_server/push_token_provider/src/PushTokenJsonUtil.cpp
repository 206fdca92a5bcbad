/*
 * Turns the push-token server's JSON answer into a PushTokenServerReply. fromJson parses the text,
 * then hands the "tokens" object to pushTokenFromJson once per service and the whole object to
 * serverErrorFromJson. Missing parts are no error, and one reply can carry both tokens and a
 * server error.
 */
#include "PushTokenJsonUtil.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include "PushTokenServerReply.h"

namespace {

// A number as its integer part, a text as a decimal integer; anything else, and values beyond
// what an instant in milliseconds can hold, give 0.
qint64 secondsOf(const QJsonValue &value) {
  // Times 1000 this is 9.0e18, just below the qint64 maximum of about 9.22e18, so the conversion
  // to milliseconds cannot overflow.
  constexpr qint64 kLimit = 9'000'000'000'000'000;
  qint64 seconds = 0;
  if (value.isDouble()) {
    const double number = value.toDouble();
    // The range is checked before the cast, since casting a double that does not fit is undefined.
    // 1700000000.9 becomes 1700000000.
    seconds = number > -double(kLimit) && number < double(kLimit) ? static_cast<qint64>(number) : 0;
  } else if (value.isString()) {
    // toLongLong gives 0 for a text that is not a whole number, such as "12.5".
    seconds = value.toString().toLongLong();
  }
  return seconds > -kLimit && seconds < kLimit ? seconds : 0;
}

}  // namespace

bool PushTokenJsonUtil::fromJson(const QByteArray &body, PushTokenServerReply *reply) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body, &error);
  // On malformed JSON *reply keeps its old content; past this point it is reset. Valid JSON that
  // is not an object counts as an empty one and gives a default reply and true.
  if (error.error != QJsonParseError::NoError) {
    qCritical() << "Invalid json" << error.errorString();
    return false;
  }
  const QJsonObject object = document.object();
  *reply = PushTokenServerReply();

  const QJsonObject tokens = object.value(QLatin1StringView("tokens")).toObject();
  if (!tokens.isEmpty()) {
    const PushTokens pushTokens(pushTokenFromJson(tokens, QStringLiteral("apns")),
                                pushTokenFromJson(tokens, QStringLiteral("fcm")));
    if (!pushTokens.isNull()) {
      reply->setPushTokens(pushTokens);
    }
  }
  serverErrorFromJson(object, reply);
  return true;
}

PushToken PushTokenJsonUtil::pushTokenFromJson(const QJsonObject &tokens, const QString &name) {
  const QJsonObject token = tokens.value(name).toObject();
  // Covers a missing entry, a value that is not an object and an empty object alike.
  if (token.isEmpty()) {
    return PushToken();
  }
  const QByteArray accessToken =
      token.value(QLatin1StringView("access_token")).toString().toUtf8();
  const qint64 seconds = secondsOf(token.value(QLatin1StringView("expiration_time")));
  // An entry with other content but no "access_token" gives a token that is not null but has no
  // bytes. An unusable expiry becomes 0, so 1970.
  return PushToken(accessToken, QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

void PushTokenJsonUtil::serverErrorFromJson(const QJsonObject &document,
                                            PushTokenServerReply *reply) {
  const QJsonObject serverError = document.value(QLatin1StringView("server_error")).toObject();
  if (serverError.isEmpty()) {
    return;
  }
  const PushTokenServerError code =
      PushTokenServerError::fromInt(serverError.value(QLatin1StringView("code")).toInteger(0));
  const QString details = serverError.value(QLatin1StringView("details")).toString();
  // Details that come without an error code are dropped, as a code that is missing or not a number
  // is read as 0.
  if (code != PushTokenServerError::NoError) {
    reply->setServerError(code, details);
  }
}
