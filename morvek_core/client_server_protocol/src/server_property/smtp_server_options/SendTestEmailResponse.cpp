/*
 * Turns the outcome of a test mail into an argument list and back. toArgs writes the request id
 * and then the text, and fromArgs reads them in that same order, so the two must change together.
 */
#include "server_property/smtp_server_options/SendTestEmailResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

SendTestEmailResponse::SendTestEmailResponse()
    : Response(NetworkMessageType::SendTestEmailResponse) {}

// The base always gets a default ResponseError, which toArgs does not send; a failed mail shows
// only in m_errorText.
SendTestEmailResponse::SendTestEmailResponse(qint32 requestId, const QString &errorText)
    : Response(NetworkMessageType::SendTestEmailResponse, requestId, ResponseError()),
      m_errorText(errorText) {}

SendTestEmailResponse SendTestEmailResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QString errorText = reader.read<QString>();
  // One check covers both reads. On failure the id just read is dropped along with the text.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SendTestEmailResponse, args);
    return SendTestEmailResponse();
  }
  return SendTestEmailResponse(requestId, errorText);
}

ArgList SendTestEmailResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addString(m_errorText);
  return args;
}

QString SendTestEmailResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_errorText"), m_errorText);
  return builder.toString();
}

}  // namespace client_server_protocol
