#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "impl/AttachmentFilePart.h"
#include "impl/CreateEntityRoutine.h"

class AttachmentFileStorage;

namespace http_request_processor_impl {

// Makes one uploaded file part an attachment of a text message: the record through the native
// handler, then a copy of the part's file in the attachment storage, then its SHA-1 checked on
// the thread pool while the room's native clients see the progress. A declared SHA-1 must match
// the copy; without one the computed SHA-1 is stored.
class CreateAttachmentRoutine : public CreateEntityRoutine {
  Q_OBJECT

 public:
  CreateAttachmentRoutine(const HttpToMorvekProtocolRequestHandler *handler,
                          MorvekHttpRequestContext *context, qint64 roomId, qint64 textMessageId,
                          const AttachmentFilePart &filePart);

  void start() override;

 protected:
  void onNativeResponse(client_server_protocol::Response *response) override;
  void onNoNativeResponse() override;

 private:
  void onHashProgress(qint64 bytesProcessed);
  void onHashFinished(const QByteArray &sha1);
  // Reports once; later calls are ignored.
  void fail(const JsonResponse &error);
  void succeed();

  qint64 m_roomId;
  qint64 m_textMessageId;
  AttachmentFilePart m_filePart;
  qint64 m_attachmentId = -1;
  bool m_isDone = false;
};

}  // namespace http_request_processor_impl
