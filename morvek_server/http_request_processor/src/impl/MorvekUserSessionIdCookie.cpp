/*
 * Converts between the binary user session id and the hexadecimal text of its cookie. Reading
 * gives an empty id for a missing or unparsable cookie, so callers test for emptiness and need no
 * error path.
 */
#include "impl/MorvekUserSessionIdCookie.h"

#include <QDebug>
#include <QIODevice>

#include "ByteArrayUtil.h"
#include "HttpCookie.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "LogFloodLimit.h"

namespace http_request_processor_impl {

const QString MorvekUserSessionIdCookie::kName = QStringLiteral("MorvekUserSessionId");

MorvekUserSessionIdCookie MorvekUserSessionIdCookie::getFrom(const HttpRequest &request) {
  const HttpCookie cookie = request.cookie(kName);
  if (cookie.isNull()) {
    return MorvekUserSessionIdCookie();
  }
  QByteArray userSessionId;
  if (!ByteArrayUtil::fromHex(cookie.value().toLatin1(), &userSessionId)) {
    // Static, so one limit covers the bad cookies of all requests, and a client that repeats one
    // cannot fill the log by itself.
    static LogFloodLimit s_limit;
    if (const LogFloodLimit::Admission admission = s_limit.admit()) {
      qCritical() << "Cannot parse userSessionIdHex:" << cookie.value() << admission;
    }
    return MorvekUserSessionIdCookie();
  }
  return MorvekUserSessionIdCookie(userSessionId);
}

void MorvekUserSessionIdCookie::setTo(HttpResponse *response) const {
  // Two characters per byte: the bytes 0A FF become "0aff", which getFrom() turns back into the
  // same two bytes.
  HttpCookie cookie(kName, QString::fromLatin1(m_userSessionId.toHex()));
  cookie.setPath(QStringLiteral("/api/v1"));
  cookie.setSameSite(QStringLiteral("Strict"));
  cookie.setSecure(true);
  cookie.setHttpOnly(true);
  response->addCookie(cookie);
}

}  // namespace http_request_processor_impl
