#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "HttpNameValuePair.h"

// Header lists compare names without regard to letter case and take the first match; query
// lists compare names exactly.

QString findHttpHeaderValue(const QList<HttpNameValuePair> &headers, const QString &name);
bool hasHttpHeader(const QList<HttpNameValuePair> &headers, const QString &name);
void removeHttpHeader(QList<HttpNameValuePair> &headers, const QString &name);
// Replaces every pair of that name by one pair at the end.
void setHttpHeader(QList<HttpNameValuePair> &headers, const QString &name, const QString &value);
void addHttpHeader(QList<HttpNameValuePair> &headers, const QString &name, const QString &value);

QString findHttpHeaderConnection(const QList<HttpNameValuePair> &headers);
QString findHttpHeaderContentDisposition(const QList<HttpNameValuePair> &headers);
QString findHttpHeaderContentType(const QList<HttpNameValuePair> &headers);
QString findHttpHeaderCookie(const QList<HttpNameValuePair> &headers);
// -1 when absent, empty or not a number; a negative number other than -1 is returned as it is.
qint64 findHttpHeaderContentLength(const QList<HttpNameValuePair> &headers);
// The bytes after the first '=' of a "multipart/form-data;" content type, quotes and all.
QByteArray findHttpMultipartBoundary(const QList<HttpNameValuePair> &headers);
bool isHttpMultipartFormData(const QList<HttpNameValuePair> &headers);
// "name: value" CR LF for every pair, without the empty line that ends a block.
QByteArray httpHeadersToByteArray(const QList<HttpNameValuePair> &headers);

HttpNameValuePair findHttpQueryItem(const QList<HttpNameValuePair> &query, const QString &name);
bool hasHttpQueryItem(const QList<HttpNameValuePair> &query, const QString &name);
