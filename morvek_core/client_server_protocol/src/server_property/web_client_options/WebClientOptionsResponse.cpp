/*
 * Carries the answer to WebClientOptionsRequest: the id, an error and the options. Error and
 * options are each packed into a byte array by their own class, so the list has three items
 * whatever they contain. Reading takes the raw items first, then checks them, and decodes only
 * when all three were readable.
 */
#include "server_property/web_client_options/WebClientOptionsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

WebClientOptionsResponse::WebClientOptionsResponse()
    : Response(NetworkMessageType::WebClientOptionsResponse) {}

WebClientOptionsResponse::WebClientOptionsResponse(qint32 requestId, const ResponseError &error,
                                                   const WebClientOptions &webClientOptions)
    : Response(NetworkMessageType::WebClientOptionsResponse, requestId, error),
      m_webClientOptions(webClientOptions) {}

WebClientOptionsResponse WebClientOptionsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // This item and the next are both byte arrays, so swapping the two reads would still match the
  // item types but hand the options' bytes to the error decoder. The order has to stay that of
  // toArgs().
  const QByteArray errorBytes = reader.read<QByteArray>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::WebClientOptionsResponse, args);
    return WebClientOptionsResponse();
  }
  return WebClientOptionsResponse(requestId, ResponseError::fromByteArray(errorBytes),
                                  WebClientOptions::fromByteArray(optionsBytes));
}

ArgList WebClientOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addByteArray(m_webClientOptions.toByteArray());
  return args;
}

QString WebClientOptionsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("webClientOptions().toString()"), m_webClientOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
