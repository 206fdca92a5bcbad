/*
 * Carries crash report texts between an argument list and a string list. fromArgs builds its
 * result with a default ResponseError, as the message has no item to read an error from.
 */
#include "diagnostics/server_crash_reports/ServerCrashReportsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

ServerCrashReportsResponse::ServerCrashReportsResponse()
    : Response(NetworkMessageType::ServerCrashReportsResponse) {}

ServerCrashReportsResponse::ServerCrashReportsResponse(qint32 requestId,
                                                       const QStringList &crashReports)
    : Response(NetworkMessageType::ServerCrashReportsResponse, requestId, ResponseError()),
      m_crashReports(crashReports) {}

ServerCrashReportsResponse ServerCrashReportsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  // The list is a required item, so an empty list is a valid answer without reports, while a
  // missing one fails the message.
  const QStringList crashReports = reader.read<QStringList>();
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerCrashReportsResponse, args);
    return ServerCrashReportsResponse();
  }
  return ServerCrashReportsResponse(requestId, crashReports);
}

ArgList ServerCrashReportsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // All texts go in as one item, so the argument list has two items whether there are no reports
  // or fifty.
  args.addStringList(m_crashReports);
  return args;
}

QString ServerCrashReportsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("error()"), error().toString());
  builder.add(QStringLiteral("m_crashReports.size()"), QString::number(m_crashReports.size()));
  return builder.toString();
}

}  // namespace client_server_protocol
