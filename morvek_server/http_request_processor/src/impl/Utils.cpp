/*
 * Bridges web API requests to the native request handlers and reads their JSON bodies. The
 * context's user id decides which handler factory is used, so authentication must be recorded in
 * the context before a handler is asked for.
 */
#include "impl/Utils.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

#include "HttpRequest.h"
#include "HttpRequestBody.h"
#include "NetworkMessageProcessor.h"
#include "Permission.h"
#include "RequestHandler.h"
#include "core/Request.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"

namespace http_request_processor_impl::Utils {

RequestHandler *tryCreateMorvekRequestHandler(MorvekHttpRequestContext *context,
                                              const client_server_protocol::Request &request) {
  const NetworkMessageProcessor *processor = context->networkMessageProcessor();
  const qint64 userId = context->userId();
  // -1 stands for a request without an authenticated user; it skips the permission check, which
  // needs a user id.
  if (userId == -1) {
    return processor->createPreLoginRequestHandler(request);
  }
  const Permission permission = processor->checkPermission(request, userId);
  if (!permission.isGranted()) {
    qCritical() << "Permission denied for" << request.type().name() << ";"
                << permission.toString();
    return nullptr;
  }
  // The session id is empty when the user came in by password or access token.
  RequestHandler *handler =
      processor->createRequestHandler(request, userId, context->userSessionId());
  if (handler == nullptr) {
    qCritical() << "Cannot create RequestHandler for" << request.type().name();
  }
  return handler;
}

// `result` is left untouched on success. Since "{}" and a failed parse both give an empty object,
// the caller must look at `result` to tell them apart.
QJsonObject jsonObjectFromRequestBody(MorvekHttpRequestContext *context, JsonResponse &result) {
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(context->request()->body()->data(), &error);
  if (error.error != QJsonParseError::NoError) {
    result = JsonResponse::fromJsonParseError(error);
    return QJsonObject();
  }
  return document.object();
}

}  // namespace http_request_processor_impl::Utils
