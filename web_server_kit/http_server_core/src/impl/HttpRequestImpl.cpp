/*
 * Keeps the parsed pieces of one request and derives the rest as they are set: the target yields
 * path and query, the headers yield the cookies.
 */
#include "impl/HttpRequestImpl.h"

#include <QTcpSocket>
#include <QUrl>

#include "HttpRequestBody.h"

namespace http_server_core_impl {

HttpRequestImpl::HttpRequestImpl(QIODevice *socket) : m_socket(socket) {}

QTcpSocket *HttpRequestImpl::socket() const {
  return qobject_cast<QTcpSocket *>(m_socket.data());
}

void HttpRequestImpl::setTarget(const QString &target) {
  m_target = target;
  const qsizetype question = target.indexOf(QLatin1Char('?'));
  m_path = question < 0 ? target : target.left(question);
  m_query = parseHttpQuery(target);
}

void HttpRequestImpl::setHeaders(const QList<HttpNameValuePair> &headers) {
  m_headers = headers;
  m_cookies = parseHttpCookies(headers);
}

void HttpRequestImpl::setBody(HttpRequestBody *body) {
  m_body = body;
  body->setParent(this);
}

QList<HttpNameValuePair> parseHttpQuery(const QString &target) {
  QList<HttpNameValuePair> query;
  const qsizetype first = target.indexOf(QLatin1Char('?'));
  if (first < 0) {
    return query;
  }
  // A second '?' ends the query: "/p?a=1?b=2" gives the single item a=1.
  const qsizetype second = target.indexOf(QLatin1Char('?'), first + 1);
  QString text = target.mid(first + 1, second < 0 ? -1 : second - first - 1);
  // Done before percent decoding, so a literal plus sent as "%2B" survives while a bare '+'
  // becomes a space.
  text.replace(QLatin1Char('+'), QLatin1Char(' '));
  const QStringList pieces = text.split(QLatin1Char('&'));
  for (const QString &piece : pieces) {
    const QStringList nameValue = piece.split(QLatin1Char('='));
    // Skips a piece without exactly one '=', such as "flag", "a=b=c" or the empty piece in
    // "a=1&&b=2".
    if (nameValue.size() != 2) {
      continue;
    }
    query.append(HttpNameValuePair(QUrl::fromPercentEncoding(nameValue.at(0).toLatin1()).trimmed(),
                                   QUrl::fromPercentEncoding(nameValue.at(1).toLatin1()).trimmed()));
  }
  return query;
}

}  // namespace http_server_core_impl
