#include "impl/TextMessagePagesRequestHandler.h"

#include <QThreadPool>

#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "impl/CreateTextMessagePagesResponseTask.h"

namespace network_message_processor_impl {

void TextMessagePagesRequestHandler::startAndDeleteLater() {
  auto *task = new CreateTextMessagePagesResponseTask(
      m_request, m_server->engine()->textMessageEngine()->textMessageIdToLastModifiedByRoomId(
                     m_request.roomId()));
  // Queued: the task emits on a pool thread, the handler answers on the main thread.
  connect(task, &CreateTextMessagePagesResponseTask::done, this, &RequestHandler::finalize);
  QThreadPool::globalInstance()->start(task, 0);
}

}  // namespace network_message_processor_impl
