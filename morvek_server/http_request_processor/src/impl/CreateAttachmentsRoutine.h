#pragma once

#include <QList>
#include <QtGlobal>

#include "impl/AttachmentFilePart.h"
#include "impl/CreateEntityRoutine.h"

namespace http_request_processor_impl {

// Attaches the file parts to one text message, one after the other in list order. The first
// failure ends it; the attachments made before it stay.
class CreateAttachmentsRoutine : public CreateEntityRoutine {
  Q_OBJECT

 public:
  CreateAttachmentsRoutine(const HttpToMorvekProtocolRequestHandler *handler,
                           MorvekHttpRequestContext *context, qint64 roomId, qint64 textMessageId,
                           const QList<AttachmentFilePart> &fileParts);

  // Starts the next part; called again as each one finishes.
  void start() override;

 protected:
  void onNativeResponse(client_server_protocol::Response *response) override;
  void onNoNativeResponse() override {}

 private:
  qint64 m_roomId;
  qint64 m_textMessageId;
  QList<AttachmentFilePart> m_fileParts;
  qsizetype m_nextIndex = 0;
};

// Passes a child's failure on as the parent's own and ends the parent.
void forwardChildFailure(CreateEntityRoutine *child, CreateEntityRoutine *parent);

}  // namespace http_request_processor_impl
