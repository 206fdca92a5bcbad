#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_slaveChartChecksum]: asks for the requesting user's
// users-to-rooms chart unless the checksum is that of the chart the server holds. An empty
// checksum matches no chart.
class UsersToRoomsChartRequest : public Request {
 public:
  UsersToRoomsChartRequest();
  UsersToRoomsChartRequest(qint32 requestId, const QByteArray &slaveChartChecksum);

  static UsersToRoomsChartRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QByteArray &slaveChartChecksum() const { return m_slaveChartChecksum; }

  bool operator==(const UsersToRoomsChartRequest &other) const = default;

 private:
  QByteArray m_slaveChartChecksum;
};

}  // namespace client_server_protocol
