/*
 * Sends and receives a snapshot of the server's state: a health object packed into bytes, the
 * version text, the protocol version range and three figures on uptime and load. fromArgs works in
 * two stages, first reading the argument list and then decoding the health bytes, and a failure in
 * either gives a default-built response. Lists without the last three figures are accepted, while
 * toArgs writes all eight items.
 */
#include "diagnostics/server_health/ServerHealthResponse.h"

#include <QByteArray>
#include <QDebug>

#include "LogFloodLimit.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/MediaFrameSerializers.h"

namespace client_server_protocol {

using client_server_protocol_impl::MorvekServerHealthSerializer;

ServerHealthResponse::ServerHealthResponse() : Response(NetworkMessageType::ServerHealthResponse) {}

// The two protocol versions share a type, and so do the two counts, so a call that swaps either
// pair still compiles.
ServerHealthResponse::ServerHealthResponse(
    qint32 requestId, const MorvekServerHealth &morvekServerHealth,
    const QString &morvekServerVersion, qint16 morvekServerMinProtocolVersion,
    qint16 morvekServerMaxProtocolVersion, qint64 morvekServerUptimeInMillis,
    qint32 numberOfTcpConnections, qint32 numberOfUserSessions)
    : Response(NetworkMessageType::ServerHealthResponse, requestId, ResponseError()),
      m_morvekServerHealth(morvekServerHealth),
      m_morvekServerVersion(morvekServerVersion),
      m_morvekServerMinProtocolVersion(morvekServerMinProtocolVersion),
      m_morvekServerMaxProtocolVersion(morvekServerMaxProtocolVersion),
      m_morvekServerUptimeInMillis(morvekServerUptimeInMillis),
      m_numberOfTcpConnections(numberOfTcpConnections),
      m_numberOfUserSessions(numberOfUserSessions) {}

ServerHealthResponse ServerHealthResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray healthBytes = reader.read<QByteArray>();
  const QString version = reader.read<QString>();
  const qint16 minProtocolVersion = reader.read<qint16>();
  const qint16 maxProtocolVersion = reader.read<qint16>();
  // These defaults stay when the list ends after the five required items, so an uptime of 0 may
  // mean that it was not sent.
  qint64 uptime = 0;
  qint32 tcpConnections = 0;
  qint32 userSessions = 0;
  // A shorter tail (items 5 and 6 alone) is left unread.
  if (reader.hasOptional(OptionalItemTest::AtLeast, 3)) {
    // The three figures are taken as a group: a list of 8 items fills them all, while one of 7
    // leaves all three at 0.
    uptime = reader.read<qint64>();
    tcpConnections = reader.read<qint32>();
    userSessions = reader.read<qint32>();
  }
  // This comes after the optional group so that a wrong item there fails the message too, and
  // before the decoding, which needs bytes that were really read.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::ServerHealthResponse, args);
    return ServerHealthResponse();
  }
  MorvekServerHealth health;
  // The bytes have a format of their own, so they can fail here although the argument list itself
  // was in order.
  if (!MorvekServerHealthSerializer::fromByteArray(healthBytes, &health)) {
    // Static, so that all calls share one limit; an object made anew in each call would have no
    // memory of earlier messages.
    static LogFloodLimit s_limit;
    // The limit affects only the log line: a response that is not admitted for logging is still
    // rejected below.
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Cannot create ChatServerHealth from QByteArray" << admission;
    }
    return ServerHealthResponse();
  }
  return ServerHealthResponse(requestId, health, version, minProtocolVersion, maxProtocolVersion,
                              uptime, tcpConnections, userSessions);
}

ArgList ServerHealthResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(MorvekServerHealthSerializer::toByteArray(m_morvekServerHealth));
  args.addString(m_morvekServerVersion);
  args.addInt16(m_morvekServerMinProtocolVersion);
  args.addInt16(m_morvekServerMaxProtocolVersion);
  // The last three items must stay together at the end, since fromArgs looks for them as a group
  // after the five required ones.
  args.addInt64(m_morvekServerUptimeInMillis);
  args.addInt32(m_numberOfTcpConnections);
  args.addInt32(m_numberOfUserSessions);
  return args;
}

QString ServerHealthResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_morvekServerHealth"), m_morvekServerHealth.toString());
  builder.add(QStringLiteral("m_morvekServerVersion"), m_morvekServerVersion);
  builder.add(QStringLiteral("m_morvekServerMinProtocolVersion"),
              QString::number(m_morvekServerMinProtocolVersion));
  builder.add(QStringLiteral("m_morvekServerMaxProtocolVersion"),
              QString::number(m_morvekServerMaxProtocolVersion));
  builder.add(QStringLiteral("m_morvekServerUptimeInMillis"),
              QString::number(m_morvekServerUptimeInMillis));
  builder.add(QStringLiteral("m_numberOfTcpConnections"),
              QString::number(m_numberOfTcpConnections));
  builder.add(QStringLiteral("m_numberOfUserSessions"), QString::number(m_numberOfUserSessions));
  return builder.toString();
}

}  // namespace client_server_protocol
