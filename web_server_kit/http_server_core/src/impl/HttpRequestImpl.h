#pragma once

#include <QIODevice>
#include <QPointer>

#include "HttpRequest.h"

namespace http_server_core_impl {

// The request the stream reader fills in. Created without parent; its context adopts it.
class HttpRequestImpl : public HttpRequest {
 public:
  explicit HttpRequestImpl(QIODevice *socket);

  QTcpSocket *socket() const override;
  const HttpRequestMethod &method() const override { return m_method; }
  const QString &path() const override { return m_path; }
  const QString &target() const override { return m_target; }
  const QList<HttpNameValuePair> &headers() const override { return m_headers; }
  const QList<HttpNameValuePair> &query() const override { return m_query; }
  const QList<HttpCookie> &cookies() const override { return m_cookies; }
  HttpRequestBody *body() const override { return m_body; }

  void setMethod(const HttpRequestMethod &method) { m_method = method; }
  void setVersion(const QString &version) { m_version = version; }
  // Also sets the path and the query.
  void setTarget(const QString &target);
  // Also rebuilds the cookies.
  void setHeaders(const QList<HttpNameValuePair> &headers);
  // The request becomes the body's parent.
  void setBody(HttpRequestBody *body);

 private:
  QPointer<QIODevice> m_socket;
  HttpRequestMethod m_method;
  QString m_version;
  QString m_path;
  QString m_target;
  QList<HttpNameValuePair> m_headers;
  QList<HttpNameValuePair> m_query;
  QList<HttpCookie> m_cookies;
  HttpRequestBody *m_body = nullptr;
};

// The query items of the text between a target's first and second '?'.
QList<HttpNameValuePair> parseHttpQuery(const QString &target);

}  // namespace http_server_core_impl
