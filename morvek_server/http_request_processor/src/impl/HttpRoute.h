#pragma once

#include <QRegularExpression>
#include <QString>

#include "HttpRequestMethod.h"

namespace http_request_processor_impl {

// The method and path pattern of one web API route. The pattern is case-sensitive and is
// matched against the path without its query.
class HttpRoute {
 public:
  HttpRoute(HttpRequestMethod method, const QString &pattern)
      : m_method(method), m_pattern(pattern) {}

  HttpRequestMethod method() const { return m_method; }
  const QRegularExpression &pattern() const { return m_pattern; }

  bool matches(HttpRequestMethod method, const QString &path) const {
    return method == m_method && m_pattern.match(path).hasMatch();
  }

 private:
  HttpRequestMethod m_method;
  QRegularExpression m_pattern;
};

}  // namespace http_request_processor_impl
