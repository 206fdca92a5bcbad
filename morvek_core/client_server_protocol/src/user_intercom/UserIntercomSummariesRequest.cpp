/*
 * Reads, writes and prints a request whose whole content is its request id. Nothing in it names a
 * user, so whoever answers has to know the requester from elsewhere.
 */
#include "user_intercom/UserIntercomSummariesRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserIntercomSummariesRequest::UserIntercomSummariesRequest()
    : Request(NetworkMessageType::UserIntercomSummariesRequest) {}

UserIntercomSummariesRequest::UserIntercomSummariesRequest(qint32 requestId)
    : Request(NetworkMessageType::UserIntercomSummariesRequest, requestId) {}

UserIntercomSummariesRequest UserIntercomSummariesRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Without this check a failed read would produce a request built with an id that did not come
  // from the message; the default request is returned instead.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserIntercomSummariesRequest, args);
    return UserIntercomSummariesRequest();
  }
  return UserIntercomSummariesRequest(requestId);
}

ArgList UserIntercomSummariesRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString UserIntercomSummariesRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  // The id is printed because it is the one value that tells two such requests apart.
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol
