/*
 * Renders the status line and headers into a memory buffer that the reader owns, then drains it
 * through a partition. Later changes to the response do not reach the block, so init comes after
 * the last header is set.
 */
#include "impl/HttpResponseHeadersReader.h"

#include "HttpHeaders.h"
#include "HttpResponse.h"

namespace http_server_core_impl {

HttpResponseHeadersReader::HttpResponseHeadersReader(QObject *parent)
    : HttpResponseAbstractReader(parent), m_partition(new HttpResponsePartitionReader(this)) {}

bool HttpResponseHeadersReader::init(const HttpResponse *response) {
  auto *buffer = new QBuffer(this);
  if (!buffer->open(QIODevice::ReadWrite)) {
    delete buffer;
    return false;
  }
  // Trimming both pieces drops their own trailing line breaks, so exactly one blank line ends the
  // block.
  const QByteArray block = response->statusLine().trimmed() + "\r\n" +
                           httpHeadersToByteArray(response->headers()).trimmed() + "\r\n" + "\r\n";
  if (buffer->write(block) != block.size() || !buffer->seek(0)) {
    delete buffer;
    return false;
  }
  setDevice(buffer);
  return true;
}

void HttpResponseHeadersReader::setDevice(QIODevice *device) {
  // A device that is not a QBuffer becomes null here, and writeTo then returns -1.
  m_buffer = qobject_cast<QBuffer *>(device);
  m_partition->setDevice(m_buffer);
}

qint64 HttpResponseHeadersReader::writeTo(QIODevice *target, qint64 maxCount) {
  if (m_buffer.isNull() || !m_buffer->isOpen()) {
    return -1;
  }
  // The first call opens one range over the whole block; later calls continue inside it.
  if (!m_buffer->atEnd() && m_partition->atEnd() && !m_partition->setRange(m_buffer->pos(), -1)) {
    return -1;
  }
  return m_partition->writeTo(target, maxCount);
}

bool HttpResponseHeadersReader::atEnd() const {
  return m_buffer.isNull() || !m_buffer->isOpen() || (m_buffer->atEnd() && m_partition->atEnd());
}

}  // namespace http_server_core_impl
