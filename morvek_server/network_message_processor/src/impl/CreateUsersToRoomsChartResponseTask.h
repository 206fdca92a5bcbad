#pragma once

#include <QObject>
#include <QRunnable>

#include "UsersToRoomsChart.h"
#include "core/Response.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"

namespace network_message_processor_impl {

// Compares the chart's digest with the client's on a pool thread; deleted by the pool.
class CreateUsersToRoomsChartResponseTask : public QObject, public QRunnable {
  Q_OBJECT

 public:
  CreateUsersToRoomsChartResponseTask(
      const client_server_protocol::UsersToRoomsChartRequest &request,
      const UsersToRoomsChart &chart);

  void run() override;

 signals:
  void done(client_server_protocol::Response *response);

 private:
  const client_server_protocol::UsersToRoomsChartRequest m_request;
  const UsersToRoomsChart m_chart;
};

}  // namespace network_message_processor_impl
