#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "HttpCookie.h"
#include "HttpNameValuePair.h"
#include "HttpRequestMethod.h"

class HttpRequestBody;
class QTcpSocket;

// One parsed request. Owned by its HttpRequestContext once announced.
class HttpRequest : public QObject {
 public:
  using QObject::QObject;

  // The connection the request came on; null when it was not read from a socket.
  virtual QTcpSocket *socket() const = 0;
  virtual const HttpRequestMethod &method() const = 0;
  // The target up to its first '?', not percent-decoded.
  virtual const QString &path() const = 0;
  // The target as received.
  virtual const QString &target() const = 0;
  virtual const QList<HttpNameValuePair> &headers() const = 0;
  virtual const QList<HttpNameValuePair> &query() const = 0;
  virtual const QList<HttpCookie> &cookies() const = 0;
  // Owned by the request; never null for an announced request.
  virtual HttpRequestBody *body() const = 0;

  // Matches the nine method words without regard to letter case; out is left alone on failure.
  static bool parseMethod(const QString &word, HttpRequestMethod *out);

  // The first cookie of exactly that name, else the null cookie.
  HttpCookie cookie(const QString &name) const;
  // Part index (from 0) of the path split at '/' without empty parts, read as a signed decimal
  // 64-bit number; out is left alone on failure.
  bool pathPartAsInt64(int index, qint64 *out) const;
};
