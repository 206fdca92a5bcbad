#pragma once

#include <QMetaObject>

#include "RequestHandler.h"
#include "attachment/upload/AppendAttachmentChunkRequest.h"
#include "attachment/upload/AppendAttachmentChunkResponse.h"

namespace network_message_processor_impl {

// Hands the chunk to the server's one attachment file storage and answers with the storage's
// answer to this chunk. The storage answers all uploads through one signal, and request ids are
// chosen by each client, so an answer is this handler's only when both its request id and its
// attachment id match.
class AppendAttachmentChunkRequestHandler : public RequestHandler {
  Q_OBJECT

 public:
  explicit AppendAttachmentChunkRequestHandler(
      const client_server_protocol::AppendAttachmentChunkRequest &request)
      : m_request(request) {}

  void startAndDeleteLater() override;

 private:
  void onAppendAttachmentChunkDone(
      const client_server_protocol::AppendAttachmentChunkResponse &response);

  const client_server_protocol::AppendAttachmentChunkRequest m_request;
  QMetaObject::Connection m_storageConnection;
};

}  // namespace network_message_processor_impl
