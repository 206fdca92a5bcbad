/*
 * Converts the answer to the SMTP options query to and from three items: request id, error and
 * options. fromArgs reads them in the order in which toArgs writes them. Error and options are
 * both byte arrays, so swapping them on one side would still match the item types and only fail,
 * or mislead, when the bytes are parsed.
 */
#include "server_property/smtp_server_options/SmtpServerOptionsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SmtpServerOptionsResponse::SmtpServerOptionsResponse()
    : Response(NetworkMessageType::SmtpServerOptionsResponse) {}

SmtpServerOptionsResponse::SmtpServerOptionsResponse(qint32 requestId, const ResponseError &error,
                                                     const SmtpServerOptions &smtpServerOptions)
    : Response(NetworkMessageType::SmtpServerOptionsResponse, requestId, error),
      m_smtpServerOptions(smtpServerOptions) {}

SmtpServerOptionsResponse SmtpServerOptionsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  // Judges the argument list only, before either byte array is parsed; what the bytes hold does
  // not matter yet.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SmtpServerOptionsResponse, args);
    return SmtpServerOptionsResponse();
  }
  // Unlike the set request, null options are let through here, since nothing is stored from this
  // message.
  return SmtpServerOptionsResponse(requestId, ResponseError::fromByteArray(errorBytes),
                                   SmtpServerOptions::fromByteArray(optionsBytes));
}

ArgList SmtpServerOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addByteArray(m_smtpServerOptions.toByteArray());
  return args;
}

QString SmtpServerOptionsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_smtpServerOptions.toString()"), m_smtpServerOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
