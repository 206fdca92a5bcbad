/*
 * Gives sample messages a body in the pattern the tests rely on: toArgs writes the fields as a
 * list of items, and fromArgs reads them back in the same order. A read that fails logs the args
 * and returns a default-constructed message instead of a partly filled one. The fields are set
 * only in the constructors, so fromArgs gathers all values first and builds the message last. The
 * toString methods give a readable form, in which the secret fields appear only by their length.
 */
#include "SampleMessages.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

using client_server_protocol::logWrongArgs;
using client_server_protocol::MessageArgsReader;
using client_server_protocol::messageClassName;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::OptionalItemTest;
using client_server_protocol::ResponseError;

namespace sample_messages {

// The value that fromArgs returns when the args do not fit. It still has its type, but no request
// id is passed on.
FooRequest::FooRequest() : Request(NetworkMessageType::DeleteRoomRequest) {}

FooRequest::FooRequest(qint32 requestId, qint64 roomId)
    : Request(NetworkMessageType::DeleteRoomRequest, requestId), m_roomId(roomId) {}

FooRequest FooRequest::fromArgs(const ArgList &args) {
  // The reader remembers a failure, so one check after the last read is enough. Until that check,
  // the values must not be used.
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::DeleteRoomRequest, args);
    return FooRequest();
  }
  return FooRequest(requestId, roomId);
}

// The order and width of the items must match fromArgs: Int32, then Int64. A change in one method
// needs the same change in the other.
ArgList FooRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  return args;
}

QString FooRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}

FooResponse::FooResponse() : Response(NetworkMessageType::DeleteRoomResponse) {}

FooResponse::FooResponse(qint32 requestId, const ResponseError &error, qint64 roomId)
    : Response(NetworkMessageType::DeleteRoomResponse, requestId, error), m_roomId(roomId) {}

FooResponse FooResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The error is an arg list of its own, packed into one item. If its inner bytes are malformed,
  // ResponseError logs that itself and gives no error, so the response is still read. The check
  // below covers only the outer items.
  const ResponseError error = ResponseError::fromByteArray(reader.read<QByteArray>());
  const qint64 roomId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::DeleteRoomResponse, args);
    return FooResponse();
  }
  return FooResponse(requestId, error, roomId);
}

ArgList FooResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Without an error this adds an empty item. It may not be left out, or the room id would move
  // from index 2 to index 1.
  args.addByteArray(error().toByteArray());
  args.addInt64(m_roomId);
  return args;
}

QString FooResponse::toString() const {
  // The base class text is handed to the builder, so only the field added by this class is listed
  // here.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}

// An event passes the null flag to its base directly: true here, false in the constructor that
// takes a room id.
FooEvent::FooEvent() : NetworkMessage(NetworkMessageType::DataSyncRequiredEvent, true) {}

FooEvent::FooEvent(qint64 roomId)
    : NetworkMessage(NetworkMessageType::DataSyncRequiredEvent, false), m_roomId(roomId) {}

// An event has no request id, so the room id is the item at index 0.
FooEvent FooEvent::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint64 roomId = reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::DataSyncRequiredEvent, args);
    return FooEvent();
  }
  return FooEvent(roomId);
}

ArgList FooEvent::toArgs() const {
  ArgList args;
  args.addInt64(m_roomId);
  return args;
}

QString FooEvent::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  return builder.toString();
}

SecretFooRequest::SecretFooRequest() : Request(NetworkMessageType::LoginRequest) {}

SecretFooRequest::SecretFooRequest(qint32 requestId, const QString &userName,
                                   const QString &password, const QByteArray &sessionKey,
                                   const GlobalPermissions &permissions)
    : Request(NetworkMessageType::LoginRequest, requestId),
      m_userName(userName),
      m_password(password),
      m_sessionKey(sessionKey),
      m_permissions(permissions) {}

SecretFooRequest SecretFooRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString userName = reader.read<QString>();
  const QString password = reader.read<QString>();
  const QByteArray sessionKey = reader.read<QByteArray>();
  // A list that ends after the session key is still valid. The permissions then start from empty
  // bytes, which must decode without error for the message to be accepted.
  const QByteArray permissionBytes = reader.readOptional<QByteArray>(OptionalItemTest::AtLeast, {});
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::LoginRequest, args);
    return SecretFooRequest();
  }
  GlobalPermissions permissions;
  // A second check is needed because the reader only sees that the item is a byte array, not
  // whether its content decodes. Both failures end in the same log call and null message.
  if (!GlobalPermissions::fromByteArray(permissionBytes, &permissions)) {
    logWrongArgs(NetworkMessageType::LoginRequest, args);
    return SecretFooRequest();
  }
  return SecretFooRequest(requestId, userName, password, sessionKey, permissions);
}

ArgList SecretFooRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addString(m_userName);
  args.addString(m_password);
  args.addByteArray(m_sessionKey);
  // Written every time, though fromArgs accepts a list without it. A message read from four items
  // is therefore written with five.
  args.addByteArray(m_permissions.toByteArray());
  return args;
}

QString SecretFooRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_userName"), m_userName);
  // Only the length goes into the text, so a password "abc" shows as 3. The session key below is
  // treated the same way, while the user name is shown in full.
  builder.add(QStringLiteral("m_password.length()"), QString::number(m_password.length()));
  builder.add(QStringLiteral("m_sessionKey.size()"), QString::number(m_sessionKey.size()));
  builder.add(QStringLiteral("m_permissions.toString()"), m_permissions.toString());
  return builder.toString();
}

}  // namespace sample_messages
