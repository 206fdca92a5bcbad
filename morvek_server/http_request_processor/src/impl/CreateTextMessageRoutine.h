#pragma once

#include <QString>
#include <QtGlobal>

#include "impl/CreateEntityRoutine.h"

namespace http_request_processor_impl {

// Creates one plain, regular, top-level text message in a room as the request's user.
class CreateTextMessageRoutine : public CreateEntityRoutine {
  Q_OBJECT

 public:
  CreateTextMessageRoutine(const HttpToMorvekProtocolRequestHandler *handler,
                           MorvekHttpRequestContext *context, qint64 roomId, const QString &text);

  void start() override;

  qint64 roomId() const { return m_roomId; }
  // -1 until finished.
  qint64 createdTextMessageId() const { return m_createdTextMessageId; }

 protected:
  void onNativeResponse(client_server_protocol::Response *response) override;
  void onNoNativeResponse() override;

 private:
  qint64 m_roomId;
  QString m_text;
  qint64 m_createdTextMessageId = -1;
};

}  // namespace http_request_processor_impl
