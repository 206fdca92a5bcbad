/*
 * Carries a request id, a user id and an expiry time between an object and a flat argument list.
 * The three items have fixed places: toArgs adds them in the order in which fromArgs reads them,
 * and both must change together.
 */
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

RenewWebApiAccessTokenRequest::RenewWebApiAccessTokenRequest()
    : Request(NetworkMessageType::RenewWebApiAccessTokenRequest) {}

RenewWebApiAccessTokenRequest::RenewWebApiAccessTokenRequest(qint32 requestId,
                                                             qint64 targetUserId,
                                                             qint64 expireUtcInMillis)
    : Request(NetworkMessageType::RenewWebApiAccessTokenRequest, requestId),
      m_targetUserId(targetUserId),
      m_expireUtcInMillis(expireUtcInMillis) {}

RenewWebApiAccessTokenRequest RenewWebApiAccessTokenRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // This item and the next are both Int64, so reading them in the wrong order would raise no error
  // and would swap user id and expiry unnoticed.
  const qint64 targetUserId = reader.read<qint64>();
  const qint64 expireUtcInMillis = reader.read<qint64>();
  // One check after the last read covers all three items.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::RenewWebApiAccessTokenRequest, args);
    return RenewWebApiAccessTokenRequest();
  }
  return RenewWebApiAccessTokenRequest(requestId, targetUserId, expireUtcInMillis);
}

ArgList RenewWebApiAccessTokenRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_targetUserId);
  args.addInt64(m_expireUtcInMillis);
  return args;
}

// Starts from the class name without the base text, so the null flag and the request id are added
// here by hand.
QString RenewWebApiAccessTokenRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_targetUserId"), QString::number(m_targetUserId));
  builder.add(QStringLiteral("m_expireUtcInMillis"), QString::number(m_expireUtcInMillis));
  return builder.toString();
}

}  // namespace client_server_protocol
