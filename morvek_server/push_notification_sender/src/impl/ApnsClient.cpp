/*
 * Turns payloads into requests for Apple's push service. The three alert kinds meet in
 * sendAlertPush, which differs for them only in generic text and sound, while calls take their own
 * path with another token, topic and push type. Both paths start from the plain data, add an
 * encrypted extra if the target has a key, and end in postRequest, which picks the endpoint, sets
 * the headers and hands the request to the poster.
 */
#include "impl/ApnsClient.h"

#include <QDebug>
#include <QHttp2Configuration>
#include <QNetworkRequest>
#include <QUrl>
#include <QUuid>

#include "NudgePushPayload.h"
#include "PushNotificationTarget.h"
#include "PushServiceSettings.h"
#include "TestPushPayload.h"
#include "TextMessagePushPayload.h"
#include "VoIpPushPayload.h"
#include "impl/PushExtras.h"
#include "impl/PushRequestPoster.h"
#include "impl/PushTokenManager.h"

namespace push_notification_sender_impl {

namespace {

// APNs takes this name for the system's standard alert sound.
const QString kApnsDefaultSound = QStringLiteral("default");

}  // namespace

// Both pointers are used without a null check when pushes go out, so they must be valid for as
// long as this object sends.
ApnsClient::ApnsClient(PushTokenManager *pushTokenManager, PushRequestPoster *poster,
                       QObject *parent)
    : QObject(parent), m_pushTokenManager(pushTokenManager), m_poster(poster) {}

void ApnsClient::sendTextMessagePush(const TextMessagePushPayload &payload,
                                     const PushNotificationTarget &target) {
  sendAlertPush(payload, TextMessagePushPayload::genericAlertText(), kApnsDefaultSound, target);
}

void ApnsClient::sendNudgePush(const NudgePushPayload &payload,
                               const PushNotificationTarget &target) {
  // A sound named by file is looked up on the device, in the app itself, so the name must match a
  // file shipped there.
  sendAlertPush(payload, NudgePushPayload::genericAlertText(), QStringLiteral("nudge.wav"), target);
}

void ApnsClient::sendTestPush(const TestPushPayload &payload,
                              const PushNotificationTarget &target) {
  sendAlertPush(payload, TestPushPayload::genericAlertText(), kApnsDefaultSound, target);
}

void ApnsClient::sendAlertPush(const PushPayload &payload, const QString &alertText,
                               const QString &sound, const PushNotificationTarget &target) {
  QJsonObject notification = payload.plainData();
  // Without a key the title and body are not sent at all, and the device has only the generic
  // alert and the ids.
  if (!target.pushNotificationEncryptionKey().isEmpty()) {
    notification.insert(
        QLatin1StringView(kMessageExtraKey),
        encryptJsonToBase64(payload.fullData(), target.pushNotificationEncryptionKey()));
  }
  // Inserted last, since insert replaces an existing key of the same name. The mutable-content
  // flag lets the app's notification service extension rewrite the alert before it is shown;
  // without it the generic text would stay.
  notification.insert(QStringLiteral("aps"),
                      QJsonObject{{QStringLiteral("alert"),
                                   QJsonObject{{QStringLiteral("title"), QStringLiteral("Morvek")},
                                               {QStringLiteral("body"), alertText}}},
                                  {QStringLiteral("sound"), sound},
                                  {QStringLiteral("mutable-content"), 1}});
  postRequest(QStringLiteral("alert"), PushServiceSettings::apnsTopic(), target.clientDeviceToken(),
              notification, target.isClientSignedByProductionCertificate());
}

void ApnsClient::sendVoIpCallPush(const VoIpPushPayload &payload,
                                  const PushNotificationTarget &target) {
  // No "aps" entry is added: a VoIP push is delivered to the app, which presents the call itself.
  QJsonObject notification = payload.plainData();
  if (!target.pushNotificationEncryptionKey().isEmpty()) {
    notification.insert(
        QLatin1StringView(kCallExtraKey),
        encryptJsonToBase64(callExtraData(payload, false), target.pushNotificationEncryptionKey()));
  }
  // APNs expects the ".voip" suffix on the topic for this push type, and PushKit issues a separate
  // device token for it, so type, topic and token must change together.
  postRequest(QStringLiteral("voip"), PushServiceSettings::apnsTopic() + QStringLiteral(".voip"),
              target.voIpDeviceToken(), notification,
              target.isClientSignedByProductionCertificate());
}

void ApnsClient::postRequest(const QString &pushType, const QString &topic,
                             const QString &deviceToken, const QJsonObject &notification,
                             bool isProduction) {
  // Read anew for each push, so a renewed token takes effect with the next one.
  const QByteArray accessToken = m_pushTokenManager->pushTokens().apnsPushToken().accessToken();
  // The push is dropped here, not queued for when a token arrives.
  if (accessToken.isEmpty()) {
    qWarning() << "APNs access token is empty, cannot send push notification";
    return;
  }
  // A device token is valid in only one of the two APNs environments, so the wrong endpoint would
  // reject it.
  const QString endpoint = isProduction ? PushServiceSettings::apnsProductionEndpoint()
                                        : PushServiceSettings::apnsSandboxEndpoint();
  // Encoded, so that a token from the client cannot reach another path of the service.
  QNetworkRequest request(QUrl(endpoint + QStringLiteral("/3/device/") +
                               QString::fromLatin1(QUrl::toPercentEncoding(deviceToken))));
  // The APNs provider interface speaks only HTTP/2.
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, true);
  request.setHttp2Configuration(QHttp2Configuration());
  request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
  request.setRawHeader(QByteArrayLiteral("authorization"),
                       QByteArrayLiteral("bearer ") + accessToken);
  // A fresh id per request, in the 36-character form without braces that APNs expects.
  request.setRawHeader(QByteArrayLiteral("apns-id"),
                       QUuid::createUuid().toByteArray(QUuid::WithoutBraces));
  request.setRawHeader(QByteArrayLiteral("apns-push-type"), pushType.toUtf8());
  // Zero tells APNs to try delivery once and not store the push, so an unreachable device does not
  // get it later.
  request.setRawHeader(QByteArrayLiteral("apns-expiration"), QByteArrayLiteral("0"));
  // Priority 10 asks for immediate delivery.
  request.setRawHeader(QByteArrayLiteral("apns-priority"), QByteArrayLiteral("10"));
  request.setRawHeader(QByteArrayLiteral("apns-topic"), topic.toUtf8());
  m_poster->post(request, notification);
}

}  // namespace push_notification_sender_impl
