#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class VoIpPushPayload;

namespace push_notification_sender_impl {

// The keys under which the encrypted data of a push travels beside its plain data.
inline constexpr const char *kMessageExtraKey = "morvek.message";
inline constexpr const char *kCallExtraKey = "morvek.call";

// Base64 (standard, padded) of the AES-256-CTR encryption of the compact JSON text: a fresh 16-byte
// IV, then the ciphertext. A key that is not 32 bytes gives an empty text after the cipher's
// Critical line.
QString encryptJsonToBase64(const QJsonObject &object, const QByteArray &key);

// What a call push carries encrypted: the ids as decimal texts, the server id in hex, and the
// caller's name when asked for and known.
QJsonObject callExtraData(const VoIpPushPayload &payload, bool withCallerUserName);

}  // namespace push_notification_sender_impl
