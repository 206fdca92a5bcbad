#pragma once

#include <QString>
#include <QtGlobal>
#include <source_location>

#include "ArgList.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/Request.h"

namespace client_server_protocol_impl {

// [Int32 m_requestId]: the whole body of a request that asks without naming anything.
inline ArgList requestIdOnlyArgs(const client_server_protocol::Request &request) {
  ArgList args;
  args.addInt32(request.requestId());
  return args;
}

// The fromArgs of such a request C, which has C() and C(request id): item 0 must be an Int32,
// further items are ignored. Otherwise the null C after the "Wrong args:" line, which names the
// fromArgs that calls this.
template <typename C>
C readRequestIdOnly(const ArgList &args,
                    std::source_location where = std::source_location::current()) {
  client_server_protocol::MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  if (reader.hasError()) {
    client_server_protocol::logWrongArgs(C().type(), args, where);
    return C();
  }
  return C(requestId);
}

// ClassName[requestId()=7], or ClassName[Null].
inline QString requestIdOnlyText(const QString &className,
                                 const client_server_protocol::Request &request) {
  ToStringBuilder builder(className);
  builder.addBool(QStringLiteral("m_isNull"), request.isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(request.requestId()));
  return builder.toString();
}

}  // namespace client_server_protocol_impl
