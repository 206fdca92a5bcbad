/*
 * Carries the answer to a directory server options request: the id, an error and the options, the
 * last two packed as byte arrays. fromArgs reads all three elements first, checks the reader once,
 * and only then unpacks the byte arrays. The options element is present whether or not an error is
 * set.
 */
#include "server_property/directory_server_options/DirectoryServerOptionsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

DirectoryServerOptionsResponse::DirectoryServerOptionsResponse()
    : Response(NetworkMessageType::DirectoryServerOptionsResponse) {}

DirectoryServerOptionsResponse::DirectoryServerOptionsResponse(
    qint32 requestId, const ResponseError &error,
    const DirectoryServerOptions &directoryServerOptions)
    : Response(NetworkMessageType::DirectoryServerOptionsResponse, requestId, error),
      m_directoryServerOptions(directoryServerOptions) {}

DirectoryServerOptionsResponse DirectoryServerOptionsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // The reads go into locals because their order must match toArgs; C++ does not fix the
  // evaluation order of constructor arguments, so reading inside the call could mix up the two
  // byte arrays.
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const QByteArray optionsBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::DirectoryServerOptionsResponse, args);
    return DirectoryServerOptionsResponse();
  }
  return DirectoryServerOptionsResponse(requestId, ResponseError::fromByteArray(errorBytes),
                                        DirectoryServerOptions::fromByteArray(optionsBytes));
}

ArgList DirectoryServerOptionsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addByteArray(m_directoryServerOptions.toByteArray());
  return args;
}

QString DirectoryServerOptionsResponse::toString() const {
  // The base class text goes in first, and only the options are added here.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_directoryServerOptions.toString()"),
              m_directoryServerOptions.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
