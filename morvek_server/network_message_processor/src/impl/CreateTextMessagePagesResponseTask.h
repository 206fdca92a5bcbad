#pragma once

#include <QObject>
#include <QRunnable>

#include "EntityIdToLastModifiedMap.h"
#include "core/Response.h"
#include "text_message/sync/TextMessagePagesRequest.h"

namespace network_message_processor_impl {

// Cuts a room's id-to-last-modified map into digested pages on a pool thread. Holds only its
// own copies, made on the main thread; deleted by the pool after run.
class CreateTextMessagePagesResponseTask : public QObject, public QRunnable {
  Q_OBJECT

 public:
  CreateTextMessagePagesResponseTask(const client_server_protocol::TextMessagePagesRequest &request,
                                     const EntityIdToLastModifiedMap &textMessageIdToLastModified);

  void run() override;

 signals:
  // The receiver owns the response.
  void done(client_server_protocol::Response *response);

 private:
  const client_server_protocol::TextMessagePagesRequest m_request;
  const EntityIdToLastModifiedMap m_textMessageIdToLastModified;
};

}  // namespace network_message_processor_impl
