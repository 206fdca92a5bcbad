/*
 * Carries a request id and a limit on the number of crash reports as two 32-bit integers. They are
 * read in the order in which toArgs writes them, and with equal types that order is all that tells
 * them apart.
 */
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ServerCrashReportsRequest::ServerCrashReportsRequest()
    : Request(NetworkMessageType::ServerCrashReportsRequest) {}

ServerCrashReportsRequest::ServerCrashReportsRequest(qint32 requestId, qint32 limit)
    : Request(NetworkMessageType::ServerCrashReportsRequest, requestId), m_limit(limit) {}

ServerCrashReportsRequest ServerCrashReportsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint32 limit = reader.read<qint32>();
  // A bad item in either place gives a default-built request, whose limit of 0 asks for no
  // reports.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerCrashReportsRequest, args);
    return ServerCrashReportsRequest();
  }
  // The limit is not clamped here: -1 arrives as -1.
  return ServerCrashReportsRequest(requestId, limit);
}

ArgList ServerCrashReportsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt32(m_limit);
  return args;
}

QString ServerCrashReportsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_limit"), QString::number(m_limit));
  return builder.toString();
}

}  // namespace client_server_protocol
