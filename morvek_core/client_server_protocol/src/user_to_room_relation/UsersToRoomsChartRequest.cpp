/*
 * Carries the checksum of the chart a client already has, so that an unchanged chart need not be
 * sent again. Here the checksum is only passed along as bytes between object, argument list and
 * text; the comparison happens elsewhere.
 */
#include "user_to_room_relation/UsersToRoomsChartRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

// The checksum stays empty, which matches no chart and so asks for the chart in any case.
UsersToRoomsChartRequest::UsersToRoomsChartRequest()
    : Request(NetworkMessageType::UsersToRoomsChartRequest) {}

UsersToRoomsChartRequest::UsersToRoomsChartRequest(qint32 requestId,
                                                   const QByteArray &slaveChartChecksum)
    : Request(NetworkMessageType::UsersToRoomsChartRequest, requestId),
      m_slaveChartChecksum(slaveChartChecksum) {}

UsersToRoomsChartRequest UsersToRoomsChartRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray slaveChartChecksum = reader.read<QByteArray>();
  // Only the reading is checked, not the length or content of the checksum.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UsersToRoomsChartRequest, args);
    // This default request has an empty checksum and none of the values read, so callers must not
    // take it for a real request for the chart.
    return UsersToRoomsChartRequest();
  }
  return UsersToRoomsChartRequest(requestId, slaveChartChecksum);
}

ArgList UsersToRoomsChartRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addByteArray(m_slaveChartChecksum);
  return args;
}

QString UsersToRoomsChartRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("requestId()"), QString::number(requestId()));
  builder.addByteArray(QStringLiteral("m_slaveChartChecksum"), m_slaveChartChecksum);
  return builder.toString();
}

}  // namespace client_server_protocol
