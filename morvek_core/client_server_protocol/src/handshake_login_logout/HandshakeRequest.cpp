/*
 * Turns the client's opening request into a positional argument list and back. toArgs writes five
 * items, and fromArgs must read them in that same order because the items carry no names. Reading
 * is more lenient than writing: two items are enough, and the rest fall back to an empty host,
 * port 0 and an empty type list. A failed read drops the values already taken and gives a
 * default-built request.
 */
#include "handshake_login_logout/HandshakeRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

HandshakeRequest::HandshakeRequest() : Request(NetworkMessageType::HandshakeRequest) {}

HandshakeRequest::HandshakeRequest(
    qint32 requestId, qint32 clientProtocolVersion, const HostPort &morvekServerHostPort,
    const NetworkMessageTypeList &networkMessageTypesSupportedByClient)
    : Request(NetworkMessageType::HandshakeRequest, requestId),
      m_clientProtocolVersion(clientProtocolVersion),
      m_morvekServerHostPort(morvekServerHostPort),
      m_networkMessageTypesSupportedByClient(networkMessageTypesSupportedByClient) {}

HandshakeRequest HandshakeRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint32 version = reader.read<qint32>();
  QString host;
  quint16 port = 0;
  // The test passes on a third item alone, yet two items are read here, so a sender must supply
  // host and port together.
  if (reader.hasOptional(OptionalItemTest::AtLeast)) {
    host = reader.read<QString>();
    port = reader.read<quint16>();
  }
  // Reached by position after the pair, so a type list cannot be sent without a host and port
  // before it.
  const QList<qint16> types = reader.readOptional<QList<qint16>>(OptionalItemTest::AtLeast, {});
  if (reader.hasError()) {
    logReaderError(reader);
    return HandshakeRequest();
  }
  return HandshakeRequest(requestId, version, HostPort(host, port),
                          NetworkMessageTypeList::fromInt16List(types));
}

ArgList HandshakeRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt32(m_clientProtocolVersion);
  args.addString(m_morvekServerHostPort.host());
  args.addUInt16(m_morvekServerHostPort.port());
  args.addInt16List(m_networkMessageTypesSupportedByClient.toInt16List());
  return args;
}

QString HandshakeRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.add(QStringLiteral("m_clientProtocolVersion"), QString::number(m_clientProtocolVersion));
  builder.add(QStringLiteral("m_morvekServerHostPort.toString()"),
              m_morvekServerHostPort.toString());
  builder.add(QStringLiteral("m_networkMessageTypesSupportedByClient"),
              m_networkMessageTypesSupportedByClient.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
