/*
 * Builds a text message pages response as a runnable task: request and id-to-last-modified map are
 * handed in at construction, and run() emits the finished response through done.
 */
#include "impl/CreateTextMessagePagesResponseTask.h"

#include "ExecutionMonitor.h"
#include "text_message/sync/TextMessagePagesResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

CreateTextMessagePagesResponseTask::CreateTextMessagePagesResponseTask(
    const TextMessagePagesRequest &request,
    const EntityIdToLastModifiedMap &textMessageIdToLastModified)
    : m_request(request), m_textMessageIdToLastModified(textMessageIdToLastModified) {
  // The thread pool deletes the task after run(), so the pointer must not be used once the task
  // has been started.
  setAutoDelete(true);
}

void CreateTextMessagePagesResponseTask::run() {
  ExecutionMonitor::execute([this] {
    emit done(new TextMessagePagesResponse(
        m_request.requestId(), m_request.roomId(),
        m_textMessageIdToLastModified.toEntityPageList(m_request.textMessagesPerPage())));
  });
}

}  // namespace network_message_processor_impl
