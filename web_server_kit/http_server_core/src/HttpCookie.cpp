/*
 * Writes a cookie as the text of a Set-Cookie header and reads the cookies of a request from its
 * Cookie header. Writing appends the attributes that are set in a fixed order, while reading fills
 * in just name and value and leaves the attributes at their defaults. Neither direction quotes or
 * escapes.
 */
#include "HttpCookie.h"

#include <QLocale>

#include "HttpHeaders.h"
#include "ToStringBuilder.h"

// Even with two empty strings the cookie is not null; only the default constructor makes a null
// one.
HttpCookie::HttpCookie(const QString &name, const QString &value)
    : m_isNull(false), m_name(name), m_value(value) {}

QString HttpCookie::toSetCookieValue() const {
  if (m_isNull) {
    return QString();
  }
  QString text = m_name + QLatin1Char('=') + m_value + QLatin1Char(';');
  if (!m_path.isEmpty()) {
    text += QLatin1StringView("Path=") + m_path + QLatin1Char(';');
  }
  // GMT is fixed text and no conversion takes place, so the held time must already be UTC.
  if (m_expires.isValid()) {
    // Written as held, with English names whatever the system's locale.
    text += QLatin1StringView("Expires=") +
            QLocale::c().toString(m_expires, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) +
            QLatin1StringView(" GMT;");
  }
  if (!m_domain.isEmpty()) {
    text += QLatin1StringView("Domain=") + m_domain + QLatin1Char(';');
  }
  // A negative age is written too: -1 gives "Max-Age=-1;".
  if (m_maxAge != 0) {
    text += QLatin1StringView("Max-Age=") + QString::number(m_maxAge) + QLatin1Char(';');
  }
  if (m_secure) {
    text += QLatin1StringView("Secure;");
  }
  if (m_httpOnly) {
    text += QLatin1StringView("HttpOnly;");
  }
  if (!m_sameSite.isEmpty()) {
    text += QLatin1StringView("SameSite=") + m_sameSite + QLatin1Char(';');
  }
  return text;
}

QString HttpCookie::toString() const {
  ToStringBuilder builder(QStringLiteral("HttpCookie"));
  builder.addBool(QStringLiteral("m_isNull"), m_isNull);
  builder.add(QStringLiteral("m_name"), m_name);
  // A cookie value is often a session id: print only its length.
  builder.add(QStringLiteral("m_value"), QString::number(m_value.size()));
  builder.addBool(QStringLiteral("m_secure"), m_secure);
  builder.addBool(QStringLiteral("m_httpOnly"), m_httpOnly);
  builder.add(QStringLiteral("m_maxAge"), QString::number(m_maxAge));
  builder.add(QStringLiteral("m_path"), m_path);
  builder.add(QStringLiteral("m_domain"), m_domain);
  builder.add(QStringLiteral("m_sameSite"), m_sameSite);
  builder.add(QStringLiteral("m_expires"), m_expires.toString(Qt::ISODateWithMs));
  return builder.toString();
}

QList<HttpCookie> parseHttpCookies(const QList<HttpNameValuePair> &headers) {
  QList<HttpCookie> cookies;
  // Without a Cookie header the text is empty, and skipping empty parts then leaves no parts at
  // all.
  const QStringList parts = findHttpHeaderCookie(headers).split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString &part : parts) {
    const QStringList pieces = part.split(QLatin1Char('='));
    // From "a=1; b; c=2=3; d=" this keeps a with value 1 and d with an empty value; b splits into
    // one piece and c=2=3 into three.
    if (pieces.size() == 2) {
      cookies.append(HttpCookie(pieces.at(0).trimmed(), pieces.at(1).trimmed()));
    }
  }
  return cookies;
}
