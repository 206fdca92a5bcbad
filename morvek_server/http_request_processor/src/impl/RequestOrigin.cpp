/*
 * Decides whether an Origin header and the request's own scheme and Host header name the same
 * place. Both sides are parsed as strict URLs, and any part beyond scheme, host and port refuses
 * the match before hosts and ports are compared.
 */
#include "impl/RequestOrigin.h"

#include <QUrl>

namespace http_request_processor_impl {
namespace {

int defaultPort(const QString &scheme) {
  if (scheme == QLatin1String("https")) {
    return 443;
  }
  if (scheme == QLatin1String("http")) {
    return 80;
  }
  // The value QUrl itself uses for an absent port.
  return -1;
}

}  // namespace

bool isSameOrigin(const QString &origin, const QString &ownScheme, const QString &hostHeader) {
  const QUrl originUrl(origin, QUrl::StrictMode);
  const QString scheme = originUrl.scheme().toLower();
  // The scheme was lower-cased above, so `ownScheme` must be lower case to match. A path of just
  // "/" is still accepted.
  if (!originUrl.isValid() || scheme != ownScheme || originUrl.host().isEmpty() ||
      !originUrl.userInfo().isEmpty() || !(originUrl.path().isEmpty() ||
                                           originUrl.path() == QLatin1String("/")) ||
      originUrl.hasQuery() || originUrl.hasFragment()) {
    return false;
  }
  // The Host header is an authority only: anything after it makes it another origin.
  const QUrl ownUrl(ownScheme + QStringLiteral("://") + hostHeader, QUrl::StrictMode);
  if (!ownUrl.isValid() || ownUrl.host().isEmpty() || !ownUrl.path().isEmpty() ||
      !ownUrl.userInfo().isEmpty() || ownUrl.hasQuery() || ownUrl.hasFragment()) {
    return false;
  }
  const int port = defaultPort(scheme);
  return originUrl.host().compare(ownUrl.host(), Qt::CaseInsensitive) == 0 &&
         originUrl.port(port) == ownUrl.port(port);
}

}  // namespace http_request_processor_impl
