/*
 * Searches and edits plain lists of name and value pairs that serve as header blocks or query
 * items. Header lookup, presence and removal share isSameHeaderName, so they agree on which names
 * match, and the finders for single headers build on findHttpHeaderValue. Query lookup has its own
 * exact comparison. Lists keep their order, and duplicates stay unless a header is set or removed.
 */
#include "HttpHeaders.h"

namespace {

bool isAscii(QStringView text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x80) {
      return false;
    }
  }
  return true;
}

// Names are equal once both are lower-cased; ASCII names, all real ones, without copying them.
bool isSameHeaderName(const QString &a, const QString &b) {
  // One non-ASCII name is enough to send both through the full lower-casing below.
  if (isAscii(a) && isAscii(b)) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
  }
  return a.toLower() == b.toLower();
}

qsizetype indexOfHeader(const QList<HttpNameValuePair> &headers, const QString &name) {
  for (qsizetype i = 0; i < headers.size(); ++i) {
    if (isSameHeaderName(headers.at(i).name(), name)) {
      return i;
    }
  }
  return -1;
}

}  // namespace

// An absent header gives a null string, which also tests as empty; hasHttpHeader tells it from a
// header whose value is empty.
QString findHttpHeaderValue(const QList<HttpNameValuePair> &headers, const QString &name) {
  const qsizetype i = indexOfHeader(headers, name);
  return i < 0 ? QString() : headers.at(i).value();
}

bool hasHttpHeader(const QList<HttpNameValuePair> &headers, const QString &name) {
  return indexOfHeader(headers, name) >= 0;
}

void removeHttpHeader(QList<HttpNameValuePair> &headers, const QString &name) {
  headers.removeIf([&](const HttpNameValuePair &pair) { return isSameHeaderName(pair.name(), name); });
}

void setHttpHeader(QList<HttpNameValuePair> &headers, const QString &name, const QString &value) {
  // Removing must come first, or the new pair would be removed with the old ones.
  removeHttpHeader(headers, name);
  headers.append(HttpNameValuePair(name, value));
}

// Keeps earlier pairs of the same name, which headers that may repeat, such as Set-Cookie, need.
void addHttpHeader(QList<HttpNameValuePair> &headers, const QString &name, const QString &value) {
  headers.append(HttpNameValuePair(name, value));
}

QString findHttpHeaderConnection(const QList<HttpNameValuePair> &headers) {
  return findHttpHeaderValue(headers, QStringLiteral("Connection"));
}

QString findHttpHeaderContentDisposition(const QList<HttpNameValuePair> &headers) {
  return findHttpHeaderValue(headers, QStringLiteral("Content-Disposition"));
}

QString findHttpHeaderContentType(const QList<HttpNameValuePair> &headers) {
  return findHttpHeaderValue(headers, QStringLiteral("Content-Type"));
}

QString findHttpHeaderCookie(const QList<HttpNameValuePair> &headers) {
  return findHttpHeaderValue(headers, QStringLiteral("Cookie"));
}

qint64 findHttpHeaderContentLength(const QList<HttpNameValuePair> &headers) {
  bool ok = false;
  const qint64 length =
      findHttpHeaderValue(headers, QStringLiteral("Content-Length")).trimmed().toLongLong(&ok, 10);
  // "12" gives 12, while "12a" or a number too large for 64 bits fails to parse and gives -1.
  // Callers must expect other negative values: "-5" gives -5.
  return ok ? length : -1;
}

QByteArray findHttpMultipartBoundary(const QList<HttpNameValuePair> &headers) {
  const QString type = findHttpHeaderContentType(headers);
  // The semicolon is part of the match, so a bare "multipart/form-data" has no boundary.
  // "multipart/form-data; boundary=XyZ" gives XyZ.
  if (!type.startsWith(QLatin1StringView("multipart/form-data;"), Qt::CaseInsensitive)) {
    return QByteArray();
  }
  const qsizetype equals = type.indexOf(QLatin1Char('='));
  return equals < 0 ? QByteArray() : type.mid(equals + 1).toLatin1();
}

bool isHttpMultipartFormData(const QList<HttpNameValuePair> &headers) {
  // A multipart type whose boundary is missing or empty counts as not multipart.
  return !findHttpMultipartBoundary(headers).isEmpty();
}

QByteArray httpHeadersToByteArray(const QList<HttpNameValuePair> &headers) {
  QByteArray bytes;
  for (const HttpNameValuePair &pair : headers) {
    bytes += pair.name().toUtf8();
    bytes += ": ";
    bytes += pair.value().toUtf8();
    bytes += "\r\n";
  }
  return bytes;
}

HttpNameValuePair findHttpQueryItem(const QList<HttpNameValuePair> &query, const QString &name) {
  for (const HttpNameValuePair &pair : query) {
    if (pair.name() == name) {
      return pair;
    }
  }
  // The null pair means not found; an item with an empty value is returned as a pair that is not
  // null, so hasHttpQueryItem still reports it.
  return HttpNameValuePair();
}

bool hasHttpQueryItem(const QList<HttpNameValuePair> &query, const QString &name) {
  return !findHttpQueryItem(query, name).isNull();
}
