#include "impl/UsersToRoomsChartRequestHandler.h"

#include <QThreadPool>

#include "MorvekServer.h"
#include "UsersToRoomsChartBuilder.h"
#include "impl/CreateUsersToRoomsChartResponseTask.h"

namespace network_message_processor_impl {

void UsersToRoomsChartRequestHandler::startAndDeleteLater() {
  const UsersToRoomsChart chart = UsersToRoomsChartBuilder(m_userId, m_server->engine()).build();
  auto *task = new CreateUsersToRoomsChartResponseTask(m_request, chart);
  // done comes from a pool thread, so finalize runs queued, on this handler's main thread.
  connect(task, &CreateUsersToRoomsChartResponseTask::done, this, &RequestHandler::finalize);
  QThreadPool::globalInstance()->start(task);
}

}  // namespace network_message_processor_impl
