/*
 * Carries new SMTP server options to be stored, and the reply to that request, between message
 * objects and argument lists. In both classes toArgs writes the items in the order in which
 * fromArgs reads them, the request id first. The request's fromArgs checks the argument list and
 * then the option bytes, and failing either check gives a logged, default-constructed request. The
 * response checks only its argument list.
 */
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/RefusedOptionsPayload.h"

namespace client_server_protocol {

SetSmtpServerOptionsRequest::SetSmtpServerOptionsRequest()
    : Request(NetworkMessageType::SetSmtpServerOptionsRequest) {}

SetSmtpServerOptionsRequest::SetSmtpServerOptionsRequest(qint32 requestId,
                                                         const SmtpServerOptions &smtpServerOptions)
    : Request(NetworkMessageType::SetSmtpServerOptionsRequest, requestId),
      m_smtpServerOptions(smtpServerOptions) {}

SetSmtpServerOptionsRequest SetSmtpServerOptionsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  // Has to come before the bytes are parsed: if a failed read left optionsBytes empty, the later
  // check would take it for the valid "not configured" state.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetSmtpServerOptionsRequest, args);
    return SetSmtpServerOptionsRequest();
  }
  const SmtpServerOptions smtpServerOptions = SmtpServerOptions::fromByteArray(optionsBytes);
  // Takes the raw bytes as well as the parsed options, because null options alone do not tell an
  // empty payload from an unreadable one. With 0 bytes null options are accepted; with 12 bytes
  // that parse to null options the request is refused.
  if (client_server_protocol_impl::isRefusedOptionsPayload(optionsBytes, smtpServerOptions)) {
    logWrongArgs(NetworkMessageType::SetSmtpServerOptionsRequest, args);
    return SetSmtpServerOptionsRequest();
  }
  return SetSmtpServerOptionsRequest(requestId, smtpServerOptions);
}

ArgList SetSmtpServerOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(m_smtpServerOptions.toByteArray());
  return args;
}

QString SetSmtpServerOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_smtpServerOptions.toString()"), m_smtpServerOptions.toString());
  return builder.toString();
}

SetSmtpServerOptionsResponse::SetSmtpServerOptionsResponse()
    : Response(NetworkMessageType::SetSmtpServerOptionsResponse) {}

SetSmtpServerOptionsResponse::SetSmtpServerOptionsResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(NetworkMessageType::SetSmtpServerOptionsResponse, requestId, error) {}

SetSmtpServerOptionsResponse SetSmtpServerOptionsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetSmtpServerOptionsResponse, args);
    return SetSmtpServerOptionsResponse();
  }
  // The error bytes get no check of their own here: the request id is kept whatever ResponseError
  // makes of them.
  return SetSmtpServerOptionsResponse(requestId, ResponseError::fromByteArray(errorBytes));
}

ArgList SetSmtpServerOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  return args;
}

QString SetSmtpServerOptionsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
