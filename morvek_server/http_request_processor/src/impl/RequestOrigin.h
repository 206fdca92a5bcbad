#pragma once

#include <QString>

namespace http_request_processor_impl {

// Whether an "Origin" header value names the origin the request itself was sent to: the same
// scheme ("http" or "https"), host (case-insensitive) and port (the scheme's default when
// absent) as `ownScheme` and the request's "Host" header. "null", a value with a path, user
// information or a query, and anything that does not parse are other origins.
bool isSameOrigin(const QString &origin, const QString &ownScheme, const QString &hostHeader);

}  // namespace http_request_processor_impl
