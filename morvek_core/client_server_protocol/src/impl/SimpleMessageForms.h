#pragma once

#include <QString>
#include <source_location>

#include "ArgList.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/Request.h"
#include "core/Response.h"

// The bodies that many message classes share item for item: a request that carries only its id,
// and the text of a response that carries only its id and outcome (its items are read and written
// by ActionResponseItems.h). Each class keeps its own fromArgs, toArgs and toString and hands them
// to these, so that the log line still names the class's own type and its fromArgs as the place.
namespace client_server_protocol_impl {

// [Int32 m_requestId]; R has a constructor from the request id.
template <typename R>
R requestIdOnlyFromArgs(const ArgList &args,
                        std::source_location where = std::source_location::current()) {
  client_server_protocol::MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  if (reader.hasError()) {
    client_server_protocol::logWrongArgs(R().type(), args, where);
    return R();
  }
  return R(requestId);
}

inline ArgList requestIdOnlyArgs(const client_server_protocol::Request &request) {
  ArgList args;
  args.addInt32(request.requestId());
  return args;
}

// ClassName[requestId()=7], or ClassName[Null].
inline QString requestIdOnlyText(const QString &className,
                                 const client_server_protocol::Request &request) {
  ToStringBuilder builder(className);
  builder.addBool(QStringLiteral("m_isNull"), request.isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(request.requestId()));
  return builder.toString();
}

// The Response part alone under the class's name.
inline QString outcomeOnlyText(const QString &className,
                               const client_server_protocol::Response &response) {
  return ToStringBuilder(className, response.Response::toString()).toString();
}

}  // namespace client_server_protocol_impl
