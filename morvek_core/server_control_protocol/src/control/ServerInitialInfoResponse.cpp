/*
 * Carries the instance's answer between its object form and a flat argument list. The list holds
 * no field names, so toArgs() and fromArgs() are tied together by position and type alone.
 * Arguments that cannot be read end as a null response, after a log entry.
 */
#include "control/ServerInitialInfoResponse.h"

#include "ArgReader.h"
#include "ToStringBuilder.h"

namespace morvek_server_control_protocol {

ServerInitialInfoResponse::ServerInitialInfoResponse()
    : Response(NetworkMessageType::ServerInitialInfoResponse, true, 0) {}

ServerInitialInfoResponse::ServerInitialInfoResponse(qint32 requestId, qint64 processId,
                                                     const QString &workingDirectory,
                                                     const QString &host, quint16 port)
    : Response(NetworkMessageType::ServerInitialInfoResponse, false, requestId),
      m_processId(processId),
      m_workingDirectory(workingDirectory),
      m_host(host),
      m_port(port) {}

ServerInitialInfoResponse ServerInitialInfoResponse::fromArgs(const ArgList &args) {
  ArgReader reader(args);
  // These reads must keep the order and the types of the add calls in toArgs(). Swapping the two
  // strings on one side would raise no error and would exchange directory and host.
  const qint32 requestId = reader.readInt32();
  const qint64 processId = reader.readInt64();
  const QString workingDirectory = reader.readString();
  const QString host = reader.readString();
  const quint16 port = reader.readUInt16();
  // One check after the five reads is enough, since none of the values is used before it. Items
  // after the port are not looked at.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerInitialInfoResponse, args);
    return ServerInitialInfoResponse();
  }
  return ServerInitialInfoResponse(requestId, processId, workingDirectory, host, port);
}

ArgList ServerInitialInfoResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_processId);
  args.addString(m_workingDirectory);
  args.addString(m_host);
  // A new field belongs after this one, because readers that know five items ignore what follows
  // them.
  args.addUInt16(m_port);
  return args;
}

QString ServerInitialInfoResponse::toString() const {
  ToStringBuilder builder(type().name());
  // A false value leaves no entry in the text: a filled response starts with requestId()=3, for
  // example.
  builder.addBool(QStringLiteral("isNull()"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_processId"), QString::number(m_processId));
  builder.add(QStringLiteral("m_workingDirectory"), m_workingDirectory);
  builder.add(QStringLiteral("m_host"), m_host);
  builder.add(QStringLiteral("m_port"), QString::number(m_port));
  return builder.toString();
}

}  // namespace morvek_server_control_protocol
