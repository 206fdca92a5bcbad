#pragma once

#include <QObject>
#include <QRunnable>

#include "UsersToRoomsChart.h"
#include "core/Response.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"

namespace network_message_processor_impl {

// Digests the requester's users-to-rooms chart on a pool thread and answers with the whole
// chart, or with the null chart when the client already holds one of the same checksum. Holds
// only its own copies, made on the main thread; deleted by the pool after run.
class CreateUsersToRoomsChartResponseTask : public QObject, public QRunnable {
  Q_OBJECT

 public:
  CreateUsersToRoomsChartResponseTask(
      const client_server_protocol::UsersToRoomsChartRequest &request,
      const UsersToRoomsChart &chart);

  void run() override;

 signals:
  // The receiver owns the response.
  void done(client_server_protocol::Response *response);

 private:
  const client_server_protocol::UsersToRoomsChartRequest m_request;
  const UsersToRoomsChart m_chart;
};

}  // namespace network_message_processor_impl
