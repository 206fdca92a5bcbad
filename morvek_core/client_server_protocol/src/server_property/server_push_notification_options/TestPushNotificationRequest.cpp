/*
 * Holds the request for a test push notification and its response. The target travels as a plain
 * Int32 and is not checked against the enum on the way in, so unknown numbers survive a read and a
 * write unchanged. Only targetName turns them into words, for toString. The response reports an id
 * and an error in the same layout as the other plain responses.
 */
#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

QString TestPushNotificationRequest::targetName(Target target) {
  // There is no default case, so compilers that check switches over enums can warn when a new
  // Target has no name here.
  switch (target) {
    case Target::SenderOnly:
      return QStringLiteral("SenderOnly");
    case Target::AllUsers:
      return QStringLiteral("AllUsers");
  }
  // Reached for numbers outside the enum, which fromArgs lets through; a target of 7 ends here.
  return QStringLiteral("Unknown");
}

TestPushNotificationRequest::TestPushNotificationRequest()
    : Request(NetworkMessageType::TestPushNotificationRequest) {}

TestPushNotificationRequest::TestPushNotificationRequest(qint32 requestId, Target target)
    : Request(NetworkMessageType::TestPushNotificationRequest, requestId), m_target(target) {}

TestPushNotificationRequest TestPushNotificationRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Read as qint32, the underlying type of Target, so the cast below loses nothing.
  const qint32 target = reader.read<qint32>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TestPushNotificationRequest, args);
    return TestPushNotificationRequest();
  }
  // The cast is well defined for every qint32 because the enum has a fixed underlying type. A
  // received 7 stays 7: toArgs writes 7 again, and isForAllLiveSessions() is true since 7 is not
  // SenderOnly.
  return TestPushNotificationRequest(requestId, static_cast<Target>(target));
}

ArgList TestPushNotificationRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt32(static_cast<qint32>(m_target));
  return args;
}

QString TestPushNotificationRequest::toString() const {
  // "isNull" is no null mark for the builder, so a null request prints the pair.
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("isNull"), isNull());
  builder.add(QStringLiteral("requestId"), QString::number(requestId()));
  // Unknown targets all print the same word, so the text does not show the number itself.
  builder.add(QStringLiteral("target"), targetName(m_target));
  return builder.toString();
}

TestPushNotificationResponse::TestPushNotificationResponse()
    : Response(NetworkMessageType::TestPushNotificationResponse) {}

TestPushNotificationResponse::TestPushNotificationResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(NetworkMessageType::TestPushNotificationResponse, requestId, error) {}

TestPushNotificationResponse TestPushNotificationResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::TestPushNotificationResponse, args);
    // A null response is not the same as one with an error: it means that the list could not be
    // read.
    return TestPushNotificationResponse();
  }
  return TestPushNotificationResponse(requestId, ResponseError::fromByteArray(errorBytes));
}

ArgList TestPushNotificationResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  return args;
}

QString TestPushNotificationResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
