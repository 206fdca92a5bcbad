/*
 * Carries new web client options to be stored, and the reply to that request, between message
 * objects and argument lists. The request id leads both lists, followed by one byte array: the
 * options in the request, the error in the reply. fromArgs undoes toArgs item by item and returns
 * a default-constructed message when a check fails. Only the request also checks what its byte
 * array holds, since its options are meant to replace the stored ones.
 */
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/RefusedOptionsPayload.h"

namespace client_server_protocol {

SetWebClientOptionsRequest::SetWebClientOptionsRequest()
    : Request(NetworkMessageType::SetWebClientOptionsRequest) {}

SetWebClientOptionsRequest::SetWebClientOptionsRequest(qint32 requestId,
                                                       const WebClientOptions &webClientOptions)
    : Request(NetworkMessageType::SetWebClientOptionsRequest, requestId),
      m_webClientOptions(webClientOptions) {}

SetWebClientOptionsRequest SetWebClientOptionsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  // Comes first so that a missing byte array is not parsed as if it were an empty one, which is a
  // valid value.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetWebClientOptionsRequest, args);
    return SetWebClientOptionsRequest();
  }
  const WebClientOptions webClientOptions = WebClientOptions::fromByteArray(optionsBytes);
  // Tells two kinds of null options apart by the raw bytes: 0 bytes pass, while 20 bytes that
  // parse to null options are refused. The log call then records the original arguments, which the
  // returned request no longer holds.
  if (client_server_protocol_impl::isRefusedOptionsPayload(optionsBytes, webClientOptions)) {
    logWrongArgs(NetworkMessageType::SetWebClientOptionsRequest, args);
    return SetWebClientOptionsRequest();
  }
  return SetWebClientOptionsRequest(requestId, webClientOptions);
}

ArgList SetWebClientOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(m_webClientOptions.toByteArray());
  return args;
}

QString SetWebClientOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("webClientOptions().toString()"), m_webClientOptions.toString());
  return builder.toString();
}

SetWebClientOptionsResponse::SetWebClientOptionsResponse()
    : Response(NetworkMessageType::SetWebClientOptionsResponse) {}

SetWebClientOptionsResponse::SetWebClientOptionsResponse(qint32 requestId,
                                                         const ResponseError &error)
    : Response(NetworkMessageType::SetWebClientOptionsResponse, requestId, error) {}

SetWebClientOptionsResponse SetWebClientOptionsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetWebClientOptionsResponse, args);
    return SetWebClientOptionsResponse();
  }
  // Only the argument list decides whether the reply is accepted; the content of the error bytes
  // is left to ResponseError.
  return SetWebClientOptionsResponse(requestId, ResponseError::fromByteArray(errorBytes));
}

ArgList SetWebClientOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  return args;
}

QString SetWebClientOptionsResponse::toString() const {
  // The reply has no fields of its own, so the base text is all there is to show.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
