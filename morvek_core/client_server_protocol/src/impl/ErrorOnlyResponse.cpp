/*
 * Writes and reads the two-item body shared by responses that report just an outcome. The response
 * type and the source location come from the caller, so that a log line about a bad list names the
 * message concerned and not this helper.
 */
#include "impl/ErrorOnlyResponse.h"

#include <QByteArray>

#include "core/MessageArgsReader.h"

namespace client_server_protocol_impl {

using client_server_protocol::MessageArgsReader;
using client_server_protocol::ResponseError;

ArgList errorOnlyResponseArgs(const client_server_protocol::Response &response) {
  ArgList args;
  args.addInt32(response.requestId());
  args.addByteArray(response.error().toByteArray());
  return args;
}

bool readErrorOnlyResponse(client_server_protocol::NetworkMessageType type, const ArgList &args,
                           qint32 *requestId, ResponseError *error, std::source_location where) {
  MessageArgsReader reader(args);
  const qint32 readRequestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  // Checked before the error bytes are decoded, so a broken list never reaches ResponseError.
  if (reader.hasError()) {
    client_server_protocol::logWrongArgs(type, args, where);
    return false;
  }
  *requestId = readRequestId;
  *error = ResponseError::fromByteArray(errorBytes);
  return true;
}

}  // namespace client_server_protocol_impl
