/*
 * Builds the encrypted part of a push: callExtraData gathers a call's fields, and
 * encryptJsonToBase64 turns such an object into text that fits in a JSON string.
 */
#include "impl/PushExtras.h"

#include <QJsonDocument>

#include "AesCrypt.h"
#include "VoIpPushPayload.h"

namespace push_notification_sender_impl {

QString encryptJsonToBase64(const QJsonObject &object, const QByteArray &key) {
  AesCrypt crypt;
  return QString::fromLatin1(
      crypt.encrypt(QJsonDocument(object).toJson(QJsonDocument::Compact), key).toBase64());
}

QJsonObject callExtraData(const VoIpPushPayload &payload, bool withCallerUserName) {
  // Ids go as text because many JSON readers hold numbers as doubles, exact only up to 2^53:
  // 9007199254740993 would arrive as 9007199254740992.
  QJsonObject data{{QStringLiteral("serverId"), QString::fromLatin1(payload.serverId().toHex())},
                   {QStringLiteral("callerUserId"), QString::number(payload.callerUserId())},
                   {QStringLiteral("calleeUserId"), QString::number(payload.recipientUserId())},
                   {QStringLiteral("roomId"), QString::number(payload.roomId())}};
  // An unknown name leaves the key out rather than sending it empty.
  if (withCallerUserName && !payload.callerUserName().isEmpty()) {
    data.insert(QStringLiteral("callerUserName"), payload.callerUserName());
  }
  return data;
}

}  // namespace push_notification_sender_impl
