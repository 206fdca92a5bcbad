/*
 * Converts the query for the SMTP server options to and from an argument list that holds nothing
 * but the request id. The id is what fromArgs restores and what toArgs writes, so a round trip
 * keeps it.
 */
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SmtpServerOptionsRequest::SmtpServerOptionsRequest()
    : Request(NetworkMessageType::SmtpServerOptionsRequest) {}

SmtpServerOptionsRequest::SmtpServerOptionsRequest(qint32 requestId)
    : Request(NetworkMessageType::SmtpServerOptionsRequest, requestId) {}

SmtpServerOptionsRequest SmtpServerOptionsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // Without this check an unreadable list would yield a request with an id that the sender never
  // gave.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SmtpServerOptionsRequest, args);
    return SmtpServerOptionsRequest();
  }
  return SmtpServerOptionsRequest(requestId);
}

ArgList SmtpServerOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString SmtpServerOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  // The null flag is printed beside the id, so a failed read can be told from a real request in
  // the log.
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol
