#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include "HttpNameValuePair.h"
#include "HttpResponseStatusCode.h"

class HttpCookie;
class HttpRequestContext;
class QIODevice;

// What the application fills in to answer one request; it must emit responseReady once, which
// setLocation, sendStatus, send and setMessageBody(QIODevice*) do. The writer sets
// "Content-Length", "Accept-Ranges" and "Content-Range" itself.
class HttpResponse : public QObject {
  Q_OBJECT

 public:
  // Status 200 and one header, "Connection: keep-alive".
  explicit HttpResponse(HttpRequestContext *parent);

  HttpResponseStatusCode statusCode() const { return m_statusCode; }
  QList<HttpNameValuePair> &headers() { return m_headers; }
  const QList<HttpNameValuePair> &headers() const { return m_headers; }
  // Null when there is no body; otherwise a child of the response.
  QIODevice *body() const { return m_body; }

  void setStatusCode(HttpResponseStatusCode statusCode) { m_statusCode = statusCode; }
  void setContentType(const QString &contentType);
  // One "Set-Cookie" line per call.
  void addCookie(const HttpCookie &cookie);
  // Redirects with the code when it lies in 300..399, else with 303, and emits responseReady.
  void setLocation(const QString &location, HttpResponseStatusCode code);
  void sendStatus(HttpResponseStatusCode code);
  void send(const QByteArray &bytes);
  // Replaces the body by the bytes; does not emit.
  void setMessageBody(const QByteArray &bytes);
  // Takes an open device as the body and emits responseReady; a closed device stays the
  // caller's and leaves the response without body. An "application/octet-stream" file body
  // gets an "ETag" that "If-Range" is compared with.
  void setMessageBody(QIODevice *device);

  // Replaces what was filled in by an error answer: the code and the body of the content type,
  // without the cookies, the redirect and the file's headers. Does not emit.
  void replaceWithError(HttpResponseStatusCode code, const QString &contentType,
                        const QByteArray &body);

  // "HTTP/1.1 <code> <reason phrase>" without line end.
  QByteArray statusLine() const;

 signals:
  void responseReady();

 private:
  void dropBody();

  HttpResponseStatusCode m_statusCode{200};
  QList<HttpNameValuePair> m_headers;
  QPointer<QIODevice> m_body;
};
