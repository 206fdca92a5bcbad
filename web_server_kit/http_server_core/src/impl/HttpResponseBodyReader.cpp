/*
 * Chooses how a response's body is sent and feeds it to the target in chunks. create() clears the
 * body headers and picks an empty, whole or ranged reader, whose init sets the headers, and for a
 * range the status, so it must run before the header block is built. writeTo then moves a window
 * over the body device through m_partition. The device's own position is the record of progress,
 * so nothing else may move it in the meantime.
 */
#include "impl/HttpResponseBodyReader.h"

#include <QDateTime>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>

#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "HttpRequestContext.h"
#include "HttpResponse.h"

namespace http_server_core_impl {
namespace {

bool isHttpDate(const QString &text) {
  return QLocale::c().toDateTime(text, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss t")).isValid();
}

}  // namespace

qint64 httpRangeRequestStart(HttpRequestContext *context) {
  const HttpResponse *response = context->response();
  const QList<HttpNameValuePair> &requestHeaders = context->request()->headers();
  // Only a plain 200 is turned into a range, so a status the application chose, such as 404, is
  // kept. It also means this must run before init, which changes the status.
  if (response->body() == nullptr || !response->body()->isOpen() ||
      response->statusCode().value() != 200) {
    return -1;
  }
  if (!hasHttpHeader(requestHeaders, QStringLiteral("Range"))) {
    return -1;
  }
  if (hasHttpHeader(requestHeaders, QStringLiteral("If-Range"))) {
    const QString ifRange = findHttpHeaderValue(requestHeaders, QStringLiteral("If-Range"));
    // The range holds only if the client's copy is still current, which is decided by an exact
    // ETag match. A date, or a response without ETag, gets the whole body.
    if (!hasHttpHeader(response->headers(), QStringLiteral("ETag")) || isHttpDate(ifRange) ||
        ifRange != findHttpHeaderValue(response->headers(), QStringLiteral("ETag"))) {
      return -1;
    }
  }
  // "bytes=500-" gives 500. "bytes=-500" has no digit before the dash and does not match, so the
  // whole body is sent.
  static const QRegularExpression kRangeStart(QStringLiteral("bytes=(\\d+)-"));
  const QRegularExpressionMatch match =
      kRangeStart.match(findHttpHeaderValue(requestHeaders, QStringLiteral("Range")));
  if (!match.hasMatch()) {
    return -1;
  }
  bool ok = false;
  const qint64 start = match.captured(1).toLongLong(&ok, 10);
  // A number too large for qint64 fails the conversion and also counts as no range.
  return ok ? start : -1;
}

HttpResponseBodyReader *HttpResponseBodyReader::create(HttpRequestContext *context, QObject *parent) {
  QList<HttpNameValuePair> &headers = context->response()->headers();
  for (const char *name : {"Content-Length", "Accept-Ranges", "Transfer-Encoding", "Content-Range"}) {
    removeHttpHeader(headers, QString::fromLatin1(name));
  }
  const QIODevice *body = context->response()->body();
  HttpResponseBodyReader *reader = nullptr;
  if (body == nullptr || !body->isOpen()) {
    reader = new HttpResponseEmptyBodyReader(parent);
  } else if (const qint64 start = httpRangeRequestStart(context); start >= 0) {
    reader = new HttpResponseRangeBodyReader(start, parent);
  } else {
    reader = new HttpResponseContentBodyReader(parent);
  }
  // init may already have changed the response's headers or status when it fails.
  if (!reader->init(context)) {
    delete reader;
    return nullptr;
  }
  return reader;
}

HttpResponseBodyReader::HttpResponseBodyReader(QObject *parent)
    : HttpResponseAbstractReader(parent), m_partition(new HttpResponsePartitionReader(this)) {}

void HttpResponseBodyReader::setDevice(QIODevice *device) {
  m_device = device;
  m_partition->setDevice(device);
}

bool HttpResponseBodyReader::isDeviceReady() const {
  return !m_device.isNull() && m_device->isOpen();
}

qint64 HttpResponseBodyReader::writeTo(QIODevice *target, qint64 maxCount) {
  // Tested before atEnd(), which is true for a lost device: the other order would make a body cut
  // short look finished.
  if (!isDeviceReady()) {
    return -1;
  }
  if (atEnd()) {
    return 0;
  }
  // The window is used up, so the next one starts at the device's position: with maxCount 100,
  // first 0 to 99, then 100 to 199, the last one clamped to the device's end. A new partition
  // counts as at its end, so the first call lands here too. maxCount must be positive.
  if (!m_device->atEnd() && m_partition->atEnd()) {
    const qint64 position = m_device->pos();
    if (!m_partition->setRange(position, position + maxCount - 1)) {
      return -1;
    }
  }
  return m_partition->writeTo(target, maxCount);
}

bool HttpResponseBodyReader::atEnd() const {
  return !isDeviceReady() || (m_device->atEnd() && m_partition->atEnd());
}

bool HttpResponseEmptyBodyReader::init(HttpRequestContext *context) {
  setHttpHeader(context->response()->headers(), QStringLiteral("Content-Length"), QStringLiteral("0"));
  return true;
}

// The base version would return -1 here, as this kind never sets a device.
qint64 HttpResponseEmptyBodyReader::writeTo(QIODevice *target, qint64 maxCount) {
  Q_UNUSED(target);
  Q_UNUSED(maxCount);
  return 0;
}

bool HttpResponseContentBodyReader::init(HttpRequestContext *context) {
  HttpResponse *response = context->response();
  QIODevice *device = response->body();
  if (device == nullptr || !device->isOpen()) {
    return false;
  }
  setHttpHeader(response->headers(), QStringLiteral("Content-Length"), QString::number(device->size()));
  if (findHttpHeaderContentType(response->headers()) == QLatin1StringView("application/octet-stream")) {
    setHttpHeader(response->headers(), QStringLiteral("Accept-Ranges"), QStringLiteral("bytes"));
  }
  setDevice(device);
  // The length counts from byte 0, so the body is rewound wherever the application left it. A
  // sequential device cannot seek, which makes init fail.
  return device->seek(0);
}

HttpResponseRangeBodyReader::HttpResponseRangeBodyReader(qint64 rangeStart, QObject *parent)
    : HttpResponseBodyReader(parent), m_rangeStart(rangeStart) {}

bool HttpResponseRangeBodyReader::init(HttpRequestContext *context) {
  HttpResponse *response = context->response();
  QIODevice *device = response->body();
  const qint64 size = device->size();
  // With 1000 bytes, start 999 still yields one byte and start 1000 is refused. An empty body
  // refuses every start.
  if (m_rangeStart > size - 1) {
    m_isUnsatisfiable = true;
    response->setStatusCode(416);
    setHttpHeader(response->headers(), QStringLiteral("Content-Length"), QStringLiteral("0"));
    device->close();
    return true;
  }
  response->setStatusCode(206);
  // For start 200 of 1000 bytes this is "bytes 200-999/1000", with a length of 800.
  setHttpHeader(response->headers(), QStringLiteral("Content-Range"),
                QStringLiteral("bytes %1-%2/%3").arg(m_rangeStart).arg(size - 1).arg(size));
  setHttpHeader(response->headers(), QStringLiteral("Content-Length"), QString::number(size - m_rangeStart));
  setDevice(device);
  // writeTo begins at the device's position, so this seek is what skips the bytes before the
  // range.
  return device->seek(m_rangeStart);
}

qint64 HttpResponseRangeBodyReader::writeTo(QIODevice *target, qint64 maxCount) {
  // No device was set for a refused range, so the base version would report a failure instead of
  // an empty body.
  return m_isUnsatisfiable ? 0 : HttpResponseBodyReader::writeTo(target, maxCount);
}

bool HttpResponseRangeBodyReader::atEnd() const {
  return m_isUnsatisfiable || HttpResponseBodyReader::atEnd();
}

}  // namespace http_server_core_impl
