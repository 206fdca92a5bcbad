#pragma once

#include <QJsonObject>
#include <QString>

#include "HttpResponseStatusCode.h"

class HttpResponse;
class QJsonParseError;

namespace client_server_protocol {
class ResponseError;
}

namespace http_request_processor_impl {

// The JSON answer of every web API handler: a status, a payload and an error text. The sent
// body repeats the status as "httpStatusCode" and carries "errorText" when there is a text.
class JsonResponse {
 public:
  // 200, empty payload.
  JsonResponse() = default;
  explicit JsonResponse(const QJsonObject &body) : m_body(body) {}
  JsonResponse(HttpResponseStatusCode status, const QString &errorText)
      : m_status(status), m_errorText(errorText) {}

  static JsonResponse badRequest(const QString &errorText);
  static JsonResponse notFound(const QString &errorText);
  static JsonResponse internalServerError(const QString &errorText);
  // 400 "JSON Parse Error: " and the parser's text.
  static JsonResponse fromJsonParseError(const QJsonParseError &error);
  // 400 "Request Error: " and the native error's text.
  static JsonResponse fromResponseError(const client_server_protocol::ResponseError &error);

  HttpResponseStatusCode status() const { return m_status; }
  const QJsonObject &body() const { return m_body; }
  QJsonObject &body() { return m_body; }
  const QString &errorText() const { return m_errorText; }
  bool isOk() const { return m_status.value() == 200; }

  // The whole object that send writes: the payload with "httpStatusCode" and "errorText".
  QJsonObject toJsonObject() const;
  // Completes the request; call once per request.
  void send(HttpResponse *response) const;

 private:
  HttpResponseStatusCode m_status{200};
  QJsonObject m_body;
  QString m_errorText;
};

}  // namespace http_request_processor_impl
