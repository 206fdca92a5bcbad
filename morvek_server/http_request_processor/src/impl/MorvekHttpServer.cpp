/*
 * Fits the HTTP server core to the web API: it supplies the context and session types that
 * requests run with, and the answers for writes that could not be stored. The request path picks
 * the form of those answers: paths starting with "/api/v" can get JSON, others keep the base
 * class's answer. One static header list feeds both the commonHeaders() override and the free
 * function that stamps a single response.
 */
#include "impl/MorvekHttpServer.h"

#include <QJsonDocument>

#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "TurnCommitGate.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/MorvekHttpSession.h"

namespace http_request_processor_impl {

MorvekHttpServer::MorvekHttpServer(MorvekServer *morvekServer,
                                   NetworkMessageProcessor *networkMessageProcessor,
                                   QObject *parent)
    : HttpServer(parent),
      m_morvekServer(morvekServer),
      m_networkMessageProcessor(networkMessageProcessor) {}

namespace {

// Built on the first call and then shared by reference, so commonHeaders() and setCommonHeaders()
// cannot drift apart.
const QList<HttpNameValuePair> &commonHeaderList() {
  static const QList<HttpNameValuePair> kHeaders{
      HttpNameValuePair(QStringLiteral("Access-Control-Allow-Headers"),
                        QStringLiteral("Authorization, Origin, X-Requested-With, Content-Type, "
                                       "Accept, X-Filter")),
      HttpNameValuePair(QStringLiteral("Access-Control-Allow-Methods"),
                        QStringLiteral("HEAD, GET, OPTIONS, POST, PUT, DELETE")),
      HttpNameValuePair(QStringLiteral("Cache-Control"),
                        QStringLiteral("private, max-age=0, s-maxage=0, no-cache, no-store")),
  };
  return kHeaders;
}

// The web API's answer to a write that was not stored.
void replaceWithWriteFailed(HttpResponse *response) {
  const JsonResponse answer =
      JsonResponse::internalServerError(QString::fromLatin1(TurnCommitGate::kWriteFailedText));
  // Status and body come from the same JsonResponse, so the HTTP status line and the JSON text
  // agree.
  response->replaceWithError(answer.status(), QStringLiteral("application/json"),
                             QJsonDocument(answer.toJsonObject()).toJson(QJsonDocument::Indented));
}

}  // namespace

void setCommonHeaders(HttpResponse *response) {
  for (const HttpNameValuePair &header : commonHeaderList()) {
    setHttpHeader(response->headers(), header.name(), header.value());
  }
}

QList<HttpNameValuePair> MorvekHttpServer::commonHeaders() const { return commonHeaderList(); }

HttpRequestContext *MorvekHttpServer::createHttpRequestContext(HttpRequest *request) {
  return new MorvekHttpRequestContext(this, request);
}

// Only a web API answer with a status below 400 is turned into the JSON error, because it would
// report a result that was not stored. For example, 200 on "/api/v1/x" is replaced, while 404
// there, or 200 on "/index.html", goes to the base class.
void MorvekHttpServer::answerFailedWrite(HttpRequestContext *context) {
  HttpResponse *response = context->response();
  if (!context->request()->path().startsWith(QLatin1String("/api/v")) ||
      response->statusCode().value() >= 400) {
    HttpServer::answerFailedWrite(context);
    return;
  }
  replaceWithWriteFailed(response);
}

void MorvekHttpServer::answerUnstoredBody(HttpRequestContext *context) {
  HttpResponse *response = context->response();
  // Set before the branch, so that the base class's answer and the JSON one both start from a
  // response with these headers.
  setCommonHeaders(response);
  if (!context->request()->path().startsWith(QLatin1String("/api/v"))) {
    HttpServer::answerUnstoredBody(context);
    return;
  }
  replaceWithWriteFailed(response);
}

HttpSession *MorvekHttpServer::createHttpSession(HttpRequestContext *context) {
  Q_UNUSED(context);
  // Created without a QObject parent, so neither the context nor this server owns it through the
  // Qt object tree.
  return new MorvekHttpSession(nullptr);
}

}  // namespace http_request_processor_impl
