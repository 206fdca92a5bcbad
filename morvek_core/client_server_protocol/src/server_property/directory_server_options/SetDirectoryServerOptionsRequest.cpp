/*
 * Holds the request that stores new directory server options together with its response, which
 * carries only an id and an error. The request is checked in two stages: first the shape of the
 * argument list, then whether the option bytes could be decoded. Failing either stage logs the
 * arguments and gives a null request, so a caller must look at isNull() before using the options.
 */
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/RefusedOptionsPayload.h"

namespace client_server_protocol {

SetDirectoryServerOptionsRequest::SetDirectoryServerOptionsRequest()
    : Request(NetworkMessageType::SetDirectoryServerOptionsRequest) {}

SetDirectoryServerOptionsRequest::SetDirectoryServerOptionsRequest(
    qint32 requestId, const DirectoryServerOptions &directoryServerOptions,
    bool changeAdminPassword)
    : Request(NetworkMessageType::SetDirectoryServerOptionsRequest, requestId),
      m_directoryServerOptions(directoryServerOptions),
      m_changeAdminPassword(changeAdminPassword) {}

SetDirectoryServerOptionsRequest SetDirectoryServerOptionsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The order id, options, flag is the one toArgs writes; changing it on one side alone breaks the
  // exchange.
  const QByteArray optionsBytes = reader.read<QByteArray>();
  const bool changeAdminPassword = reader.read<bool>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetDirectoryServerOptionsRequest, args);
    return SetDirectoryServerOptionsRequest();
  }
  // The raw bytes are kept beside the decoded options because the check below needs both: null
  // options alone do not tell whether the bytes were empty or refused.
  const DirectoryServerOptions directoryServerOptions =
      DirectoryServerOptions::fromByteArray(optionsBytes);
  // For example, zero bytes give null options and pass, while five bytes that the payload's reader
  // refuses also give null options but are stopped here.
  if (client_server_protocol_impl::isRefusedOptionsPayload(optionsBytes, directoryServerOptions)) {
    logWrongArgs(NetworkMessageType::SetDirectoryServerOptionsRequest, args);
    return SetDirectoryServerOptionsRequest();
  }
  return SetDirectoryServerOptionsRequest(requestId, directoryServerOptions, changeAdminPassword);
}

ArgList SetDirectoryServerOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Null options are written as a byte array too, so the flag stays the third element in every
  // case.
  args.addByteArray(m_directoryServerOptions.toByteArray());
  args.addBool(m_changeAdminPassword);
  return args;
}

QString SetDirectoryServerOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_directoryServerOptions.toString()"),
              m_directoryServerOptions.toString());
  builder.addBool(QStringLiteral("m_changeAdminPassword"), m_changeAdminPassword);
  return builder.toString();
}

SetDirectoryServerOptionsResponse::SetDirectoryServerOptionsResponse()
    : Response(NetworkMessageType::SetDirectoryServerOptionsResponse) {}

SetDirectoryServerOptionsResponse::SetDirectoryServerOptionsResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(NetworkMessageType::SetDirectoryServerOptionsResponse, requestId, error) {}

SetDirectoryServerOptionsResponse SetDirectoryServerOptionsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetDirectoryServerOptionsResponse, args);
    return SetDirectoryServerOptionsResponse();
  }
  // Only the id and the error come back; the stored options are not repeated in this response.
  return SetDirectoryServerOptionsResponse(requestId, ResponseError::fromByteArray(errorBytes));
}

ArgList SetDirectoryServerOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  return args;
}

QString SetDirectoryServerOptionsResponse::toString() const {
  // There is nothing to add to the base class text, as the response has no fields of its own.
  ToStringBuilder builder(messageClassName(), Response::toString());
  return builder.toString();
}

}  // namespace client_server_protocol
