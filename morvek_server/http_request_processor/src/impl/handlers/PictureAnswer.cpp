/*
 * Sends a JPEG held in memory with its headers; "inline" lets a browser show it instead of saving
 * it.
 */
#include "impl/handlers/PictureAnswer.h"

#include <QIODevice>

#include "HttpHeaders.h"
#include "HttpResponse.h"

namespace http_request_processor_impl {

void sendPictureAnswer(HttpResponse *response, const QByteArray &jpegBytes) {
  // Headers and status are set before send(), which takes the bytes last.
  setHttpHeader(response->headers(), QStringLiteral("Content-Length"),
                QString::number(jpegBytes.size()));
  setHttpHeader(response->headers(), QStringLiteral("Content-Type"), QStringLiteral("image/jpeg"));
  setHttpHeader(response->headers(), QStringLiteral("Content-Disposition"),
                QStringLiteral("inline; filename=\"avatar.jpg\""));
  response->setStatusCode(200);
  response->send(jpegBytes);
}

}  // namespace http_request_processor_impl
