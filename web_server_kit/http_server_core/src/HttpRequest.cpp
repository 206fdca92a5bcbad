/*
 * Implements the lookups that work on any request through its virtual accessors, plus the parsing
 * of method words.
 */
#include "HttpRequest.h"

#include "NumberParsing.h"
#include "impl/HttpMethodWords.h"

bool HttpRequest::parseMethod(const QString &word, HttpRequestMethod *out) {
  for (const http_server_core_impl::MethodWord &entry : http_server_core_impl::kMethodWords) {
    if (word.compare(entry.word, Qt::CaseInsensitive) == 0) {
      *out = entry.value;
      return true;
    }
  }
  return false;
}

HttpCookie HttpRequest::cookie(const QString &name) const {
  for (const HttpCookie &cookie : cookies()) {
    if (cookie.name() == name) {
      return cookie;
    }
  }
  return HttpCookie();
}

bool HttpRequest::pathPartAsInt64(int index, qint64 *out) const {
  // "/a//7/" gives the parts a and 7, so index 1 reads 7.
  const QStringList parts = path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (index < 0 || index >= parts.size()) {
    return false;
  }
  // Parsing goes into a local so that a failed parse cannot touch out.
  qint64 value = 0;
  if (!parseInt64(parts.at(index), value)) {
    return false;
  }
  *out = value;
  return true;
}
