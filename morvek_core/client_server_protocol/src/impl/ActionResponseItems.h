#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <source_location>

#include "ArgList.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol_impl {

// [Int32 m_requestId, ByteArray m_error]: the whole body of a response that reports only how its
// request went.
inline ArgList actionResponseArgs(const client_server_protocol::Response &response) {
  ArgList args;
  args.addInt32(response.requestId());
  args.addByteArray(response.error().toByteArray());
  return args;
}

// The fromArgs of such a response C, which has C() and C(request id, error). A list that does
// not start with an Int32 and a ByteArray gives the null C after the "Wrong args:" line, which
// names the fromArgs that calls this.
template <typename C>
C readActionResponse(const ArgList &args,
                     std::source_location where = std::source_location::current()) {
  client_server_protocol::MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  if (reader.hasError()) {
    client_server_protocol::logWrongArgs(C().type(), args, where);
    return C();
  }
  return C(requestId, client_server_protocol::ResponseError::fromByteArray(errorBytes));
}

// The Response part alone under the class's name.
inline QString outcomeOnlyText(const QString &className,
                               const client_server_protocol::Response &response) {
  return ToStringBuilder(className, response.Response::toString()).toString();
}

}  // namespace client_server_protocol_impl
