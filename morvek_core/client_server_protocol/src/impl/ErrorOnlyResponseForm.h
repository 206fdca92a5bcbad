#pragma once

#include <QByteArray>
#include <source_location>

#include "ArgList.h"
#include "core/MessageArgsReader.h"
#include "core/Response.h"
#include "core/ResponseError.h"

// The body of a response that holds nothing but its request id and its error:
// [Int32 m_requestId, ByteArray m_error]. Each class still names itself in its text and logs
// under its own fromArgs.
namespace client_server_protocol_impl {

// R needs its null constructor and R(qint32 requestId, const ResponseError &). The default
// location is the caller's, so the log line names the class's fromArgs.
template <typename R>
R errorOnlyResponseFromArgs(const ArgList &args,
                            std::source_location where = std::source_location::current()) {
  client_server_protocol::MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    const R null;
    client_server_protocol::logWrongArgs(null.type(), args, where);
    return null;
  }
  return R(requestId, client_server_protocol::ResponseError::fromByteArray(errorBytes));
}

inline ArgList errorOnlyResponseArgs(const client_server_protocol::Response &response) {
  ArgList args;
  args.addInt32(response.requestId());
  args.addByteArray(response.error().toByteArray());
  return args;
}

}  // namespace client_server_protocol_impl
