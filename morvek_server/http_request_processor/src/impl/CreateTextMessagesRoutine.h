#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "impl/AttachmentFilePart.h"
#include "impl/CreateEntityRoutine.h"

namespace http_request_processor_impl {

class CreateTextMessageRoutine;

// Shares files with a text into several rooms: in each room in turn one text message, then
// the file parts attached to it in order. The first failure ends it; what was made before
// stays.
class CreateTextMessagesRoutine : public CreateEntityRoutine {
  Q_OBJECT

 public:
  CreateTextMessagesRoutine(const HttpToMorvekProtocolRequestHandler *handler,
                            MorvekHttpRequestContext *context, const QList<qint64> &roomIds,
                            const QString &text, const QList<AttachmentFilePart> &fileParts);

  // Starts the next room; called again as each one is done.
  void start() override;

 protected:
  void onNativeResponse(client_server_protocol::Response *response) override;
  void onNoNativeResponse() override {}

 private:
  void onTextMessageCreated(const CreateTextMessageRoutine *child);

  QList<qint64> m_roomIds;
  QString m_text;
  QList<AttachmentFilePart> m_fileParts;
  qsizetype m_nextIndex = 0;
};

}  // namespace http_request_processor_impl
