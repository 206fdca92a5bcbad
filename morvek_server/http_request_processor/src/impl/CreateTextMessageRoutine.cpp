/*
 * Sends a text to one room through the native request handler and keeps the id of the new message.
 * start builds the request and hands it over; the outcome comes back through onNativeResponse or
 * onNoNativeResponse, and each path schedules the deletion and emits one signal. A listener should
 * read the id while it handles finished, since the object goes soon after.
 */
#include "impl/CreateTextMessageRoutine.h"

#include <memory>

#include "RequestHandler.h"
#include "TextMarkupType.h"
#include "TextMessageType.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/create/CreateTextMessageResponse.h"
#include "impl/Utils.h"

namespace http_request_processor_impl {

CreateTextMessageRoutine::CreateTextMessageRoutine(
    const HttpToMorvekProtocolRequestHandler *handler, MorvekHttpRequestContext *context,
    qint64 roomId, const QString &text)
    : CreateEntityRoutine(handler, context), m_roomId(roomId), m_text(text) {}

void CreateTextMessageRoutine::start() {
  const client_server_protocol::CreateTextMessageRequest request(
      client_server_protocol::Request::generateRequestId(), m_roomId, 0, TextMessageType::Regular,
      TextMarkupType::TextPlain, m_text, QByteArray());
  RequestHandler *nativeHandler = Utils::tryCreateMorvekRequestHandler(m_context, request);
  // Without a handler neither callback would follow, so the failure is reported here.
  if (nativeHandler == nullptr) {
    deleteLater();
    emit errorOccured(JsonResponse::internalServerError(
        QStringLiteral("Cannot create RequestHandler for ") + request.type().name()));
    return;
  }
  runNativeHandler(nativeHandler, request.type());
}

void CreateTextMessageRoutine::onNativeResponse(client_server_protocol::Response *response) {
  const std::unique_ptr<client_server_protocol::Response> owned(response);
  // The deletion is only scheduled, so the signals below still leave a live object.
  deleteLater();
  if (owned->error().isError()) {
    emit errorOccured(JsonResponse::fromResponseError(owned->error()));
    return;
  }
  const auto *created =
      dynamic_cast<const client_server_protocol::CreateTextMessageResponse *>(owned.get());
  // Set before finished is emitted, because the receiver reads it from this object.
  m_createdTextMessageId = created != nullptr ? created->createdTextMessageId() : -1;
  emit finished();
}

void CreateTextMessageRoutine::onNoNativeResponse() {
  deleteLater();
  emit errorOccured(JsonResponse::internalServerError(noNativeResponseText()));
}

}  // namespace http_request_processor_impl
