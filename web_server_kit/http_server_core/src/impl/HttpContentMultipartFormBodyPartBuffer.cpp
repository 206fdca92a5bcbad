/*
 * Copies a part's content to its temporary file while looking for the delimiter that ends it.
 * Bytes are viewed through the peek window, written in runs up to the next CR and only then taken.
 * At a CR, matchDelimiter decides whether it is content, the start of a delimiter or still
 * undecided, which relies on delimiters beginning with CR.
 */
#include "impl/HttpContentMultipartFormBodyPartBuffer.h"

#include <QIODevice>
#include <cstring>

namespace http_server_core_impl {
namespace {

// Whether the count bytes at data are the beginning of text.
bool isPrefixOf(const char *data, qint64 count, QByteArrayView text) {
  // The size test comes first, so the comparison never reads past the end of text.
  return count <= text.size() && std::memcmp(data, text.data(), size_t(count)) == 0;
}

}  // namespace

// The scratch buffer has the size of the close delimiter, because matchDelimiter needs up to four
// bytes after the delimiter to tell the endings apart.
HttpContentMultipartFormBodyPartBuffer::HttpContentMultipartFormBodyPartBuffer(
    const MultipartDelimiters &delimiters, const QString &temporaryDirectory)
    : m_delimiters(delimiters),
      m_scratch(delimiters.closeDelimiter.size(), Qt::Uninitialized),
      m_writer(temporaryDirectory) {}

HttpContentMultipartFormBodyPartBuffer::Match HttpContentMultipartFormBodyPartBuffer::matchDelimiter(
    qint64 peeked) const {
  const QByteArray &delimiter = m_delimiters.delimiter;
  const char *bytes = m_scratch.constData();
  if (!isPrefixOf(bytes, qMin<qint64>(peeked, delimiter.size()), delimiter)) {
    return Match::Content;
  }
  // Everything peeked so far fits, but the delimiter is not all there yet.
  if (peeked < delimiter.size()) {
    return Match::Wait;
  }
  const char *tail = bytes + delimiter.size();
  const qint64 tailSize = peeked - delimiter.size();
  if (tailSize >= 2 && isPrefixOf(tail, 2, "\r\n")) {
    return Match::PartDelimiter;
  }
  if (tailSize >= 4 && isPrefixOf(tail, 4, "--\r\n")) {
    return Match::CloseDelimiter;
  }
  // The tail may still become a valid ending: none, "-" or "--" CR waits for more, while "-x" does
  // not.
  if (isPrefixOf(tail, tailSize, "\r\n") || isPrefixOf(tail, tailSize, "--\r\n")) {
    return Match::Wait;
  }
  // A full delimiter padded with anything else would otherwise wait at this CR for ever.
  return Match::Malformed;
}

quint8 HttpContentMultipartFormBodyPartBuffer::read(QIODevice *device) {
  if (device == nullptr || !device->isReadable()) {
    return kHttpReadMalformed;
  }
  if (m_isComplete) {
    return kHttpReadOk;
  }
  for (;;) {
    const char *data = nullptr;
    const qint64 count = m_window.span(device, &data);
    if (count < 0) {
      return kHttpReadMalformed;
    }
    if (count == 0) {
      return kHttpReadOk;
    }
    const auto *cr = static_cast<const char *>(std::memchr(data, '\r', size_t(count)));
    const qint64 run = cr != nullptr ? cr - data : count;
    if (run > 0) {
      // Written before it is taken, so a run leaves the window only once the writer has accepted
      // it.
      if (!m_writer.append(data, run)) {
        return kHttpReadNotStored;
      }
      if (m_window.take(device, run) < 0) {
        return kHttpReadMalformed;
      }
      continue;
    }
    const qint64 peeked = m_window.peek(device, m_scratch.data(), m_scratch.size());
    if (peeked < 1) {
      return kHttpReadMalformed;
    }
    qint64 delimiterSize = 0;
    switch (matchDelimiter(peeked)) {
      // Only the CR itself is given up as content, since the next byte may start the real
      // delimiter: in CR CR LF the second CR is tried afresh.
      case Match::Content:
        if (!m_writer.append("\r", 1)) {
          return kHttpReadNotStored;
        }
        if (m_window.take(device, 1) < 0) {
          return kHttpReadMalformed;
        }
        continue;
      // Nothing is taken, so the next call meets the same CR with more bytes behind it.
      case Match::Wait:
        return kHttpReadOk;
      case Match::Malformed:
        return kHttpReadMalformed;
      case Match::PartDelimiter:
        delimiterSize = m_delimiters.partDelimiter.size();
        break;
      case Match::CloseDelimiter:
        delimiterSize = m_delimiters.closeDelimiter.size();
        m_isLast = true;
        break;
    }
    // Set even when the steps below fail, so callers must check the returned code before
    // isComplete.
    m_isComplete = true;
    if (m_window.take(device, delimiterSize) != delimiterSize || !m_window.commit(device)) {
      return kHttpReadMalformed;
    }
    return kHttpReadOk;
  }
}

}  // namespace http_server_core_impl
