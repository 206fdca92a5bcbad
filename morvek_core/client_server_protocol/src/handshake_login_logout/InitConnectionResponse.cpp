/*
 * Converts the answer to a connection request to and from a request id and a one-byte status.
 * Incoming numbers pass through statusFromInt, so a message that was read holds one of the three
 * named statuses. An error given to the constructor stays in the sending object, since toArgs
 * writes the status alone.
 */
#include "handshake_login_logout/InitConnectionResponse.h"

#include <QDebug>

#include "LogFloodLimit.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {
namespace {

// Accepts 0, 1 and 3; 2 is a gap in the enum, so it ends in the default branch like any other
// stray number. A new status needs a case here, or it will be read as UnknownError.
InitConnectionResponse::Status statusFromInt(int value) {
  using Status = InitConnectionResponse::Status;
  switch (value) {
    case int(Status::Success):
    case int(Status::NoSuchUserSessionError):
    case int(Status::UnknownError):
      return Status(value);
    default: {
      // Static, so all calls share one limit on log lines; the returned status is the same whether
      // or not the line is written.
      static LogFloodLimit s_limit;
      if (const LogFloodLimit::Admission admission = s_limit.admit()) {
        qCritical() << "Unexpected statusValue:" << value << admission;
      }
      return Status::UnknownError;
    }
  }
}

}  // namespace

InitConnectionResponse::InitConnectionResponse()
    : Response(NetworkMessageType::InitConnectionResponse) {}

InitConnectionResponse::InitConnectionResponse(qint32 requestId, Status status)
    : Response(NetworkMessageType::InitConnectionResponse, requestId, ResponseError()),
      m_status(status) {}

// Leaves m_status at its initializer, UnknownError, which is what makes toArgs send 3 for a
// refusal.
InitConnectionResponse::InitConnectionResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::InitConnectionResponse, requestId, error) {}

InitConnectionResponse InitConnectionResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint8 statusValue = reader.read<qint8>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::InitConnectionResponse, args);
    return InitConnectionResponse();
  }
  return InitConnectionResponse(requestId, statusFromInt(statusValue));
}

ArgList InitConnectionResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt8(qint8(m_status));
  return args;
}

QString InitConnectionResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_status"), QString::number(int(m_status)));
  return builder.toString();
}

}  // namespace client_server_protocol
