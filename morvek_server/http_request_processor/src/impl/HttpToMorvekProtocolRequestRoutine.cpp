/*
 * Takes a web request through the native handling and answers it on exactly one path. start asks
 * m_handler for a native request, finds a native handler for it and runs that; a failure in either
 * of the first two steps is answered at once. Otherwise the answer waits for onNativeResponse or
 * onNoNativeResponse. Each path that answers also calls deleteLater, which leaves the routine
 * usable until control returns to the event loop.
 */
#include "impl/HttpToMorvekProtocolRequestRoutine.h"

#include <QTcpSocket>
#include <memory>

#include "HttpRequest.h"
#include "RequestHandler.h"
#include "core/Request.h"
#include "core/Response.h"
#include "impl/HttpToMorvekProtocolRequestHandler.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/Utils.h"

namespace http_request_processor_impl {

void HttpToMorvekProtocolRequestRoutine::start() {
  JsonResponse result;
  const std::unique_ptr<client_server_protocol::Request> request(
      m_handler->createRequest(m_context, result));
  if (request == nullptr) {
    deleteLater();
    // A result still at 200 means createRequest refused without choosing an answer, so it becomes
    // a 500; a 404 set there, for example, is sent unchanged.
    if (result.isOk()) {
      result = JsonResponse::internalServerError(QStringLiteral("Cannot create Request for ") +
                                                 m_context->request()->path());
    }
    result.send(m_context->response());
    return;
  }
  RequestHandler *nativeHandler = Utils::tryCreateMorvekRequestHandler(m_context, *request);
  if (nativeHandler == nullptr) {
    deleteLater();
    JsonResponse::internalServerError(QStringLiteral("Cannot create RequestHandler for ") +
                                      request->type().name())
        .send(m_context->response());
    return;
  }
  // The login throttle counts failures and pending checks per client address.
  if (const QTcpSocket *socket = m_context->request()->socket()) {
    nativeHandler->setPeerAddress(socket->peerAddress());
  }
  // A login goes with its request: a client that leaves first leaves no password check behind.
  if (request->type() == client_server_protocol::NetworkMessageType::LoginRequest) {
    // The routine is itself a child of the context, so deleting the context deletes this handler
    // too.
    nativeHandler->setParent(this);
  }
  runNativeHandler(nativeHandler, request->type());
}

void HttpToMorvekProtocolRequestRoutine::onNativeResponse(
    client_server_protocol::Response *response) {
  // Frees the response on both paths below; writeResponse only borrows it.
  const std::unique_ptr<client_server_protocol::Response> owned(response);
  deleteLater();
  if (owned->error().isError()) {
    JsonResponse::fromResponseError(owned->error()).send(m_context->response());
    return;
  }
  m_handler->writeResponse(m_context, *owned);
}

void HttpToMorvekProtocolRequestRoutine::onNoNativeResponse() {
  deleteLater();
  JsonResponse::internalServerError(noNativeResponseText()).send(m_context->response());
}

}  // namespace http_request_processor_impl
