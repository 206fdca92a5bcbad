#include "impl/CreateUsersToRoomsChartResponseTask.h"

#include "ExecutionMonitor.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

using namespace client_server_protocol;

namespace network_message_processor_impl {

CreateUsersToRoomsChartResponseTask::CreateUsersToRoomsChartResponseTask(
    const UsersToRoomsChartRequest &request, const UsersToRoomsChart &chart)
    : m_request(request), m_chart(chart) {
  setAutoDelete(true);
}

void CreateUsersToRoomsChartResponseTask::run() {
  ExecutionMonitor::execute([this] {
    const bool isCurrent = m_chart.checksum() == m_request.slaveChartChecksum();
    emit done(new UsersToRoomsChartResponse(m_request.requestId(),
                                            isCurrent ? UsersToRoomsChart() : m_chart));
  });
}

}  // namespace network_message_processor_impl
