/*
 * Collects the status, headers and body of one answer and signals when it is ready to be written.
 * The body is always an open device owned by the response: bytes are wrapped in a buffer, and a
 * given device is reparented. Both setters first discard the previous body through dropBody.
 * Headers and status must be in place before a call that emits, because directly connected
 * receivers run during the emit.
 */
#include "HttpResponse.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFileDevice>
#include <QStringList>

#include "HttpCookie.h"
#include "HttpHeaders.h"
#include "HttpRequestContext.h"

HttpResponse::HttpResponse(HttpRequestContext *parent) : QObject(parent) {
  m_headers.append(HttpNameValuePair(QStringLiteral("Connection"), QStringLiteral("keep-alive")));
}

void HttpResponse::setContentType(const QString &contentType) {
  setHttpHeader(m_headers, QStringLiteral("Content-Type"), contentType);
}

void HttpResponse::addCookie(const HttpCookie &cookie) {
  addHttpHeader(m_headers, QStringLiteral("Set-Cookie"), cookie.toSetCookieValue());
}

void HttpResponse::setLocation(const QString &location, HttpResponseStatusCode code) {
  // 302 is kept, while 200 becomes 303.
  m_statusCode = code.isRedirection() ? code : HttpResponseStatusCode(303);
  setHttpHeader(m_headers, QStringLiteral("Location"), location);
  emit responseReady();
}

void HttpResponse::sendStatus(HttpResponseStatusCode code) {
  m_statusCode = code;
  emit responseReady();
}

void HttpResponse::send(const QByteArray &bytes) {
  setMessageBody(bytes);
  emit responseReady();
}

void HttpResponse::dropBody() {
  if (m_body != nullptr) {
    m_body->close();
    // Deletion waits for the event loop, so code still on the call stack may hold the old device.
    m_body->deleteLater();
    m_body = nullptr;
  }
}

void HttpResponse::setMessageBody(const QByteArray &bytes) {
  dropBody();
  auto *buffer = new QBuffer(this);
  if (!buffer->open(QIODevice::ReadWrite)) {
    qCritical() << "Failed to open QBuffer for Read/Write";
    buffer->close();
    buffer->deleteLater();
    return;
  }
  buffer->write(bytes);
  // Writing left the position at the end; without the rewind a reader would find no bytes.
  buffer->seek(0);
  m_body = buffer;
}

void HttpResponse::setMessageBody(QIODevice *device) {
  // A null device changes nothing and emits nothing, so the request stays unanswered.
  if (device == nullptr) {
    return;
  }
  // The device must not be the current body, which is closed here and would then fail the open
  // check.
  dropBody();
  if (device->isOpen()) {
    device->setParent(this);
    m_body = device;
    device->seek(0);
  } else {
    qCritical() << "Failed to set QIODevice for Read/Write";
  }
  // After a closed device m_body is null, so no tag is made. The content type must be set before
  // this call for the tag to appear.
  auto *file = qobject_cast<QFileDevice *>(m_body.data());
  if (file != nullptr &&
      findHttpHeaderContentType(m_headers) == QLatin1StringView("application/octet-stream")) {
    // The tag comes from the file's name and modification time, not its content, so a large file
    // need not be read.
    const QByteArray tag =
        file->fileName().toUtf8() +
        file->fileTime(QFileDevice::FileModificationTime).toString(Qt::ISODateWithMs).toUtf8();
    setHttpHeader(m_headers, QStringLiteral("ETag"),
                  QString::fromLatin1(QCryptographicHash::hash(tag, QCryptographicHash::Sha1).toHex()));
  }
  emit responseReady();
}

void HttpResponse::replaceWithError(HttpResponseStatusCode code, const QString &contentType,
                                    const QByteArray &body) {
  static const QStringList kDropped{QStringLiteral("Set-Cookie"), QStringLiteral("Location"),
                                    QStringLiteral("ETag"),
                                    QStringLiteral("Content-Disposition")};
  // Content-Type is not in the list because setContentType replaces it below; other headers, such
  // as Connection, stay.
  m_headers.removeIf([](const HttpNameValuePair &header) {
    return kDropped.contains(header.name(), Qt::CaseInsensitive);
  });
  m_statusCode = code;
  setContentType(contentType);
  setMessageBody(body);
}

QByteArray HttpResponse::statusLine() const {
  return "HTTP/1.1 " + QByteArray::number(m_statusCode.value()) + ' ' +
         m_statusCode.reasonPhrase().toUtf8();
}
