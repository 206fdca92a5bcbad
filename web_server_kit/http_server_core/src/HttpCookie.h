#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "HttpNameValuePair.h"

// A cookie a request carries, or one a response sets. The default cookie is the null cookie
// (a cookie that is absent).
class HttpCookie {
 public:
  HttpCookie() = default;
  HttpCookie(const QString &name, const QString &value);

  bool isNull() const { return m_isNull; }
  const QString &name() const { return m_name; }
  const QString &value() const { return m_value; }
  bool isSecure() const { return m_secure; }
  bool isHttpOnly() const { return m_httpOnly; }

  void setSecure(bool secure) { m_secure = secure; }
  void setHttpOnly(bool httpOnly) { m_httpOnly = httpOnly; }
  void setPath(const QString &path) { m_path = path; }
  void setDomain(const QString &domain) { m_domain = domain; }
  void setSameSite(const QString &sameSite) { m_sameSite = sameSite; }
  // Seconds; 0 writes no Max-Age attribute.
  void setMaxAge(qint64 maxAge) { m_maxAge = maxAge; }
  // Held in UTC and written as held; an invalid time writes no Expires attribute.
  void setExpires(const QDateTime &expires) { m_expires = expires; }

  // The value of a "Set-Cookie" line: name=value; then each attribute that is set, each
  // followed by ';', no blanks. Empty for the null cookie.
  QString toSetCookieValue() const;

  bool operator==(const HttpCookie &other) const = default;
  QString toString() const;

 private:
  bool m_isNull = true;
  bool m_secure = false;
  bool m_httpOnly = false;
  qint64 m_maxAge = 0;
  QString m_name;
  QString m_value;
  QString m_path;
  QString m_domain;
  QString m_sameSite;
  QDateTime m_expires;
};

// The cookies of a request's "Cookie" header in header order; parts that are not exactly
// name=value are skipped. Values are taken as they are.
QList<HttpCookie> parseHttpCookies(const QList<HttpNameValuePair> &headers);
