#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UsersToRoomsChart.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_chart]: the requesting user's users-to-rooms chart, or the
// null chart (an empty item) when the client's copy is current. There is no error item, so the
// error is always none.
class UsersToRoomsChartResponse : public Response {
 public:
  // The null response, holding the null chart.
  UsersToRoomsChartResponse();
  UsersToRoomsChartResponse(qint32 requestId, const UsersToRoomsChart &chart);

  static UsersToRoomsChartResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const UsersToRoomsChart &chart() const { return m_chart; }

  bool operator==(const UsersToRoomsChartResponse &other) const = default;

 private:
  UsersToRoomsChart m_chart;
};

}  // namespace client_server_protocol
