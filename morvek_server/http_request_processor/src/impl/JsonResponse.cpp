/*
 * Builds the JSON answers of the web API and writes them to the HTTP response. The factories pair
 * a fixed status with a text, and the two that take an error object go through badRequest. send
 * puts the same m_status into the HTTP status and, through toJsonObject, into the body, so the two
 * agree.
 */
#include "impl/JsonResponse.h"

#include <QIODevice>
#include <QJsonDocument>
#include <QJsonParseError>

#include "HttpResponse.h"
#include "core/ResponseError.h"

namespace http_request_processor_impl {

JsonResponse JsonResponse::badRequest(const QString &errorText) {
  return JsonResponse(400, errorText);
}

JsonResponse JsonResponse::notFound(const QString &errorText) {
  return JsonResponse(404, errorText);
}

JsonResponse JsonResponse::internalServerError(const QString &errorText) {
  return JsonResponse(500, errorText);
}

JsonResponse JsonResponse::fromJsonParseError(const QJsonParseError &error) {
  return badRequest(QStringLiteral("JSON Parse Error: ") + error.errorString());
}

JsonResponse JsonResponse::fromResponseError(const client_server_protocol::ResponseError &error) {
  return badRequest(QStringLiteral("Request Error: ") + error.errorText());
}

QJsonObject JsonResponse::toJsonObject() const {
  // Works on a copy, so m_body stays as the handler filled it. insert replaces an existing key, so
  // a payload's own "httpStatusCode" gives way to the real status.
  QJsonObject object = m_body;
  object.insert(QStringLiteral("httpStatusCode"), m_status.value());
  if (!m_errorText.isEmpty()) {
    object.insert(QStringLiteral("errorText"), m_errorText);
  }
  return object;
}

void JsonResponse::send(HttpResponse *response) const {
  // The status goes in first because send completes the request.
  response->setStatusCode(m_status);
  response->send(QJsonDocument(toJsonObject()).toJson(QJsonDocument::Indented));
}

}  // namespace http_request_processor_impl
