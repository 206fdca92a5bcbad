#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_encryptionKey]: the key with which the server encrypts the
// details of the push payloads for the requesting session's device; its raw bytes, any length.
class SetPushNotificationEncryptionKeyRequest : public Request {
 public:
  SetPushNotificationEncryptionKeyRequest();
  SetPushNotificationEncryptionKeyRequest(qint32 requestId, const QByteArray &encryptionKey);

  static SetPushNotificationEncryptionKeyRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows the key by its length only.
  QString toString() const override;

  const QByteArray &encryptionKey() const { return m_encryptionKey; }

  bool operator==(const SetPushNotificationEncryptionKeyRequest &other) const = default;

 private:
  QByteArray m_encryptionKey;
};

// [Int32 m_requestId, ByteArray m_error]: answers SetPushNotificationEncryptionKeyRequest.
class SetPushNotificationEncryptionKeyResponse : public Response {
 public:
  SetPushNotificationEncryptionKeyResponse();
  SetPushNotificationEncryptionKeyResponse(qint32 requestId, const ResponseError &error);

  static SetPushNotificationEncryptionKeyResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetPushNotificationEncryptionKeyResponse &other) const = default;
};

}  // namespace client_server_protocol
