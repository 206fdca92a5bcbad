/*
 * Converts the request for a test mail to and from an argument list with the request id and the
 * recipient address. The address is passed on as text without a format check, so whoever handles
 * the request has to deal with an empty or malformed one.
 */
#include "server_property/smtp_server_options/SendTestEmailRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SendTestEmailRequest::SendTestEmailRequest() : Request(NetworkMessageType::SendTestEmailRequest) {}

SendTestEmailRequest::SendTestEmailRequest(qint32 requestId, const QString &recipientEmailAddress)
    : Request(NetworkMessageType::SendTestEmailRequest, requestId),
      m_recipientEmailAddress(recipientEmailAddress) {}

SendTestEmailRequest SendTestEmailRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString recipientEmailAddress = reader.read<QString>();
  // One check covers both reads; if either fails, the id and the address are discarded together.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SendTestEmailRequest, args);
    return SendTestEmailRequest();
  }
  return SendTestEmailRequest(requestId, recipientEmailAddress);
}

ArgList SendTestEmailRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The address must stay second, after the id, to match the reads in fromArgs.
  args.addString(m_recipientEmailAddress);
  return args;
}

QString SendTestEmailRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_recipientEmailAddress"), m_recipientEmailAddress);
  return builder.toString();
}

}  // namespace client_server_protocol
