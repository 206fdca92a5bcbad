#pragma once

#include <QByteArray>
#include <source_location>

#include "ArgList.h"
#include "core/MessageArgsReader.h"
#include "core/Response.h"
#include "core/ResponseError.h"

// The body of a response that carries nothing but its outcome: [Int32 request id, ByteArray
// error]. The classes keep their own fromArgs so that "Wrong args:" is logged under it.
namespace client_server_protocol_impl {

// R needs the null constructor and the (request id, error) one. An error item that does not
// decode leaves the response without error.
template <typename R>
R outcomeOnlyResponseFromArgs(const ArgList &args,
                              std::source_location where = std::source_location::current()) {
  client_server_protocol::MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    client_server_protocol::logWrongArgs(R().type(), args, where);
    return R();
  }
  return R(requestId, client_server_protocol::ResponseError::fromByteArray(errorBytes));
}

inline ArgList outcomeOnlyResponseArgs(const client_server_protocol::Response &response) {
  ArgList args;
  args.addInt32(response.requestId());
  args.addByteArray(response.error().toByteArray());
  return args;
}

}  // namespace client_server_protocol_impl
