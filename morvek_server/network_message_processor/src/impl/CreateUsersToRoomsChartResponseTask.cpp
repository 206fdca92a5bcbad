/*
 * Compares chart checksums away from the main thread; since run returns nothing, the response
 * leaves through the done signal.
 */
#include "impl/CreateUsersToRoomsChartResponseTask.h"

#include "ExecutionMonitor.h"
#include "user_to_room_relation/UsersToRoomsChartResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

CreateUsersToRoomsChartResponseTask::CreateUsersToRoomsChartResponseTask(
    const UsersToRoomsChartRequest &request, const UsersToRoomsChart &chart)
    : m_request(request), m_chart(chart) {
  setAutoDelete(true);
}

void CreateUsersToRoomsChartResponseTask::run() {
  ExecutionMonitor::execute([this] {
    // Equal checksums send a default-constructed chart, which tells the client to keep its own and
    // not that it has no rooms.
    const bool isClientUpToDate = m_chart.checksum() == m_request.slaveChartChecksum();
    emit done(new UsersToRoomsChartResponse(m_request.requestId(),
                                            isClientUpToDate ? UsersToRoomsChart() : m_chart));
  });
}

}  // namespace network_message_processor_impl
