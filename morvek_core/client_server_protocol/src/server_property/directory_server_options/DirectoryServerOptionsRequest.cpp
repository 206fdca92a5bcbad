/*
 * Converts the request for the directory server options to and from an argument list whose only
 * element is the Int32 request id. toArgs and fromArgs must keep the same layout. A list that does
 * not fit it is logged and becomes the default-constructed null request.
 */
#include "server_property/directory_server_options/DirectoryServerOptionsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

DirectoryServerOptionsRequest::DirectoryServerOptionsRequest()
    : Request(NetworkMessageType::DirectoryServerOptionsRequest) {}

DirectoryServerOptionsRequest::DirectoryServerOptionsRequest(qint32 requestId)
    : Request(NetworkMessageType::DirectoryServerOptionsRequest, requestId) {}

DirectoryServerOptionsRequest DirectoryServerOptionsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  if (reader.hasError()) {
    // The arguments are logged before returning, since the null request keeps neither them nor the
    // id that was read.
    logWrongArgs(NetworkMessageType::DirectoryServerOptionsRequest, args);
    return DirectoryServerOptionsRequest();
  }
  return DirectoryServerOptionsRequest(requestId);
}

ArgList DirectoryServerOptionsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  return args;
}

QString DirectoryServerOptionsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol
