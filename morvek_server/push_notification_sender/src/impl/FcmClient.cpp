/*
 * Builds the JSON message of an FCM send request and hands it to the poster. Text messages, nudges
 * and tests differ only in channel and sound and meet in sendAlertPush; a call builds its own data
 * and goes to a separate device token. Both ways end in postRequest, which reads the access token
 * and the project at the moment of sending, so a renewed token or changed options count from the
 * next push on.
 */
#include "impl/FcmClient.h"

#include <QDebug>
#include <QNetworkRequest>
#include <QUrl>

#include "Engine.h"
#include "NudgePushPayload.h"
#include "PushNotificationTarget.h"
#include "PushServiceSettings.h"
#include "ServerPropertyEngine.h"
#include "TestPushPayload.h"
#include "TextMessagePushPayload.h"
#include "VoIpPushPayload.h"
#include "impl/PushExtras.h"
#include "impl/PushRequestPoster.h"
#include "impl/PushTokenManager.h"

namespace push_notification_sender_impl {

namespace {

const QString kDefaultChannel = QStringLiteral("default");
const QString kDefaultSound = QStringLiteral("default");

// Without a "notification" block FCM hands the message to the app instead of showing it itself,
// which is why an alert's channel and sound travel in the data. High priority asks for delivery at
// once, even to a dozing device.
QJsonObject messageObject(const QString &token, const QJsonObject &data) {
  return {{QStringLiteral("message"),
           QJsonObject{{QStringLiteral("token"), token},
                       {QStringLiteral("data"), data},
                       {QStringLiteral("android"),
                        QJsonObject{{QStringLiteral("priority"), QStringLiteral("high")}}}}}};
}

}  // namespace

FcmClient::FcmClient(PushTokenManager *pushTokenManager, PushRequestPoster *poster, QObject *parent)
    : QObject(parent), m_pushTokenManager(pushTokenManager), m_poster(poster) {}

void FcmClient::sendTextMessagePush(const TextMessagePushPayload &payload,
                                    const PushNotificationTarget &target) {
  sendAlertPush(payload, kDefaultChannel, kDefaultSound, target);
}

void FcmClient::sendNudgePush(const NudgePushPayload &payload,
                              const PushNotificationTarget &target) {
  sendAlertPush(payload, QStringLiteral("nudge"), QStringLiteral("nudge.wav"), target);
}

void FcmClient::sendTestPush(const TestPushPayload &payload, const PushNotificationTarget &target) {
  sendAlertPush(payload, kDefaultChannel, kDefaultSound, target);
}

void FcmClient::sendAlertPush(const PushPayload &payload, const QString &channelId,
                              const QString &sound, const PushNotificationTarget &target) {
  QJsonObject data{{QStringLiteral("channel_id"), channelId}, {QStringLiteral("sound"), sound}};
  const QJsonObject plainData = payload.plainData();
  // Plain data goes in last, so a payload key named "channel_id" or "sound" would replace the
  // value set above.
  for (auto it = plainData.begin(); it != plainData.end(); ++it) {
    data.insert(it.key(), it.value());
  }
  if (!target.pushNotificationEncryptionKey().isEmpty()) {
    QJsonObject fullData = payload.fullData();
    // Here the order is the reverse: the channel goes in after the payload's data and wins over a
    // key of the same name. The sound is not repeated inside the extra.
    fullData.insert(QStringLiteral("channel_id"), channelId);
    data.insert(QLatin1StringView(kMessageExtraKey),
                encryptJsonToBase64(fullData, target.pushNotificationEncryptionKey()));
  }
  postRequest(messageObject(target.clientDeviceToken(), data));
}

void FcmClient::sendVoIpCallPush(const VoIpPushPayload &payload,
                                 const PushNotificationTarget &target) {
  QJsonObject data = payload.plainData();
  // With no key the call still goes out, carrying the plain data alone.
  if (!target.pushNotificationEncryptionKey().isEmpty()) {
    data.insert(
        QLatin1StringView(kCallExtraKey),
        encryptJsonToBase64(callExtraData(payload, true), target.pushNotificationEncryptionKey()));
  }
  postRequest(messageObject(target.voIpDeviceToken(), data));
}

QString FcmClient::composeRequestUrl() const {
  const ServerPushNotificationOptions options =
      m_pushTokenManager->engine()->serverPropertyEngine()->serverPushNotificationOptions();
  QString projectId = QString::fromLatin1(kDefaultProjectId);
  if (options.isUseCustomPushOptionsForAndroid()) {
    // There is no falling back to the default project, because an access token issued for a custom
    // service account is not valid for sending in another project. By default the path is
    // /v1/projects/morvek-messenger/messages:send.
    projectId = options.customPushOptionsForAndroid().projectId();
    if (projectId.isEmpty()) {
      qCritical() << "Empty projectId in CustomPushOptionsForAndroid";
      return QString();
    }
  }
  return PushServiceSettings::fcmEndpoint() + QStringLiteral("/v1/projects/") + projectId +
         QStringLiteral("/messages:send");
}

void FcmClient::postRequest(const QJsonObject &object) {
  // Empty until PushTokenManager has fetched a token, and again after an options change; a push
  // that meets this state is not kept for later.
  const QByteArray accessToken = m_pushTokenManager->pushTokens().fcmPushToken().accessToken();
  if (accessToken.isEmpty()) {
    qWarning() << "FCM access token is empty, cannot send push notification";
    return;
  }
  QNetworkRequest request{QUrl(composeRequestUrl())};
  request.setHeader(QNetworkRequest::ContentTypeHeader,
                    QByteArrayLiteral("application/json; UTF-8"));
  request.setRawHeader(QByteArrayLiteral("Authorization"),
                       QByteArrayLiteral("Bearer ") + accessToken);
  m_poster->post(request, object);
}

}  // namespace push_notification_sender_impl
