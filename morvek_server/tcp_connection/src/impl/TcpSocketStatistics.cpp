/*
 * Renders the traffic totals of one connection as a single line of text.
 */
#include "impl/TcpSocketStatistics.h"

#include "DataSizeFormatter.h"
#include "TimeTextUtil.h"

namespace tcp_connection_impl {

QString TcpSocketStatistics::toString() const {
  // The end time must be set before this call: with start 5000 and end still 0, the uptime would
  // be -5000.
  return QStringLiteral("Peer: ") + peerAddress.toString() + QStringLiteral(", Uptime: ") +
         formatDuration(endTimeInMillis - startTimeInMillis) + QStringLiteral(", Sent: ") +
         DataSizeFormatter::format(sentBytes) + QStringLiteral(", Received: ") +
         DataSizeFormatter::format(receivedBytes);
}

}  // namespace tcp_connection_impl
