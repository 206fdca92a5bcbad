/*
 * Carries the server's answer to a handshake between its typed form and a positional argument
 * list. toArgs writes eight items in a fixed order and fromArgs reads them in that order,
 * insisting on the first six. Unlike the login and connection responses, this one sends its error
 * as an item, so a refusal's details travel with it. Any read error replaces the whole message
 * with a default-built one.
 */
#include "handshake_login_logout/HandshakeResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

HandshakeResponse::HandshakeResponse() : Response(NetworkMessageType::HandshakeResponse) {}

HandshakeResponse::HandshakeResponse(
    qint32 requestId, const ResponseError &error, qint16 minProtocolVersionSupportedByServer,
    qint16 maxProtocolVersionSupportedByServer, const HostPort &redirectHostPort,
    const QByteArray &serverId, const NetworkMessageTypeList &networkMessageTypesSupportedByServer)
    : Response(NetworkMessageType::HandshakeResponse, requestId, error),
      m_minProtocolVersionSupportedByServer(minProtocolVersionSupportedByServer),
      m_maxProtocolVersionSupportedByServer(maxProtocolVersionSupportedByServer),
      m_redirectHostPort(redirectHostPort),
      m_serverId(serverId),
      m_networkMessageTypesSupportedByServer(networkMessageTypesSupportedByServer) {}

// Sets no members of its own, so the initializers in the class supply the rest; changing those
// changes what a refusal sends, since toArgs still writes all eight items.
HandshakeResponse::HandshakeResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::HandshakeResponse, requestId, error) {}

HandshakeResponse HandshakeResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const ResponseError error = ResponseError::fromByteArray(reader.read<QByteArray>());
  const qint16 minVersion = reader.read<qint16>();
  const qint16 maxVersion = reader.read<qint16>();
  const QString host = reader.read<QString>();
  const quint16 port = reader.read<quint16>();
  // The two optional items are found by position: a seven-item list gives a server id and no
  // types, and a sender with types but no id must still send an empty id.
  const QByteArray serverId = reader.readOptional<QByteArray>(OptionalItemTest::AtLeast, {});
  const QList<qint16> types = reader.readOptional<QList<qint16>>(OptionalItemTest::AtLeast, {});
  // One check covers all the reads above, so nothing read or decoded before it may be used until
  // it has passed.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::HandshakeResponse, args);
    return HandshakeResponse();
  }
  const HostPort redirect(host, port);
  // Swapping a pair that is not valid for HostPort() makes it compare equal to a message without a
  // redirect. toArgs does no such swap, so a message built with a bad pair can differ from its
  // copy read back.
  return HandshakeResponse(requestId, error, minVersion, maxVersion,
                           redirect.isValid() ? redirect : HostPort(), serverId,
                           NetworkMessageTypeList::fromInt16List(types));
}

ArgList HandshakeResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(error().toByteArray());
  args.addInt16(m_minProtocolVersionSupportedByServer);
  args.addInt16(m_maxProtocolVersionSupportedByServer);
  args.addString(m_redirectHostPort.host());
  args.addUInt16(m_redirectHostPort.port());
  args.addByteArray(m_serverId);
  args.addInt16List(m_networkMessageTypesSupportedByServer.toInt16List());
  return args;
}

QString HandshakeResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_minProtocolVersionSupportedByServer"),
              QString::number(m_minProtocolVersionSupportedByServer));
  builder.add(QStringLiteral("m_maxProtocolVersionSupportedByServer"),
              QString::number(m_maxProtocolVersionSupportedByServer));
  builder.add(QStringLiteral("m_redirectHostPort.toString()"), m_redirectHostPort.toString());
  builder.addByteArray(QStringLiteral("m_serverId"), m_serverId);
  builder.add(QStringLiteral("m_networkMessageTypesSupportedByServer"),
              m_networkMessageTypesSupportedByServer.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
