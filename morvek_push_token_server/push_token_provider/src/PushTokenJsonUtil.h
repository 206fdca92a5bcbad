#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include "PushToken.h"

class PushTokenServerReply;

// Reads the push-token service's JSON reply. Members of the wrong type never fail: they give
// null tokens, empty texts, a zero expiry or no error.
class PushTokenJsonUtil {
 public:
  // False, after the Critical line "Invalid json <parser text>", when the body is not JSON;
  // *reply is then untouched. Otherwise *reply is reset and filled, and the result is true.
  static bool fromJson(const QByteArray &body, PushTokenServerReply *reply);

  // The token in member `name` of `tokens`; null when that member is not a non-empty object.
  static PushToken pushTokenFromJson(const QJsonObject &tokens, const QString &name);
  // Stores a non-zero "server_error" code with its details in *reply.
  static void serverErrorFromJson(const QJsonObject &document, PushTokenServerReply *reply);
};
