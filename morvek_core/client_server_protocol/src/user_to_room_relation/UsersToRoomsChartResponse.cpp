/*
 * Converts the answer to a chart request between its typed form and a two-item argument list. The
 * chart travels as a nested byte array, and an empty array and the null chart stand for each other
 * in both directions. Arguments that cannot be read are logged and give the null response.
 */
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/ResponseError.h"
#include "impl/NetworkMessageUtil.h"

namespace client_server_protocol {

using client_server_protocol_impl::NetworkMessageUtil;

UsersToRoomsChartResponse::UsersToRoomsChartResponse()
    : Response(NetworkMessageType::UsersToRoomsChartResponse) {}

UsersToRoomsChartResponse::UsersToRoomsChartResponse(qint32 requestId,
                                                     const UsersToRoomsChart &chart)
    : Response(NetworkMessageType::UsersToRoomsChartResponse, requestId, ResponseError()),
      m_chart(chart) {}

UsersToRoomsChartResponse UsersToRoomsChartResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  // Reads must keep the order in which toArgs adds the items.
  const qint32 requestId = reader.read<qint32>();
  const QByteArray chartBytes = reader.read<QByteArray>();
  UsersToRoomsChart chart;
  // The chart reader logs its own line before this one.
  if (reader.hasError() ||
      (!chartBytes.isEmpty() && !NetworkMessageUtil::fromByteArray(chartBytes, &chart))) {
    logWrongArgs(NetworkMessageType::UsersToRoomsChartResponse, args);
    return UsersToRoomsChartResponse();
  }
  return UsersToRoomsChartResponse(requestId, chart);
}

ArgList UsersToRoomsChartResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // The null chart must become an empty item, since fromArgs skips the chart reader for empty
  // bytes and keeps its default chart.
  args.addByteArray(m_chart.isNull() ? QByteArray() : NetworkMessageUtil::toByteArray(m_chart));
  return args;
}

QString UsersToRoomsChartResponse::toString() const {
  // The base text comes first, so just the chart is added here.
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_chart.toString()"), m_chart.toString());
  return builder.toString();
}

}  // namespace client_server_protocol
