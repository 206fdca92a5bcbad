#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "GlobalPermissions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

// Message classes written as every class of the protocol is written, for the tests of the
// pattern. They borrow type ids of the registry: FooRequest 182, FooResponse 183, FooEvent 69,
// and SecretFooRequest 7, whose class has a secret.
namespace sample_messages {

// [Int32 m_requestId, Int64 m_roomId]
class FooRequest : public client_server_protocol::Request {
 public:
  FooRequest();
  FooRequest(qint32 requestId, qint64 roomId);

  static FooRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }

  bool operator==(const FooRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
};

// [Int32 m_requestId, ByteArray m_error, Int64 m_roomId]
class FooResponse : public client_server_protocol::Response {
 public:
  FooResponse();
  FooResponse(qint32 requestId, const client_server_protocol::ResponseError &error, qint64 roomId);

  static FooResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }

  bool operator==(const FooResponse &other) const = default;

 private:
  qint64 m_roomId = 0;
};

// [Int64 m_roomId]
class FooEvent : public client_server_protocol::NetworkMessage {
 public:
  FooEvent();
  explicit FooEvent(qint64 roomId);

  static FooEvent fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }

  bool operator==(const FooEvent &other) const = default;

 private:
  qint64 m_roomId = 0;
};

// [Int32 m_requestId, String m_userName, String m_password, ByteArray m_sessionKey,
//  ByteArray m_permissions (the GlobalPermissions BLOB)]; the permissions item is optional
// (at-least test), Inherited flags when missing.
class SecretFooRequest : public client_server_protocol::Request {
 public:
  SecretFooRequest();
  SecretFooRequest(qint32 requestId, const QString &userName, const QString &password,
                   const QByteArray &sessionKey, const GlobalPermissions &permissions);

  static SecretFooRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QString &userName() const { return m_userName; }
  const QString &password() const { return m_password; }
  const QByteArray &sessionKey() const { return m_sessionKey; }
  const GlobalPermissions &permissions() const { return m_permissions; }

  bool operator==(const SecretFooRequest &other) const = default;

 private:
  QString m_userName;
  QString m_password;
  QByteArray m_sessionKey;
  GlobalPermissions m_permissions;
};

}  // namespace sample_messages
