#pragma once

#include <QList>

#include "HttpRequestBody.h"
#include "impl/MultipartDelimiters.h"
#include "impl/MultipartPart.h"

namespace http_server_core_impl {

// A multipart form body: its finished parts, each in a temporary file in `temporaryDirectory`
// (empty: the system's temporary directory). Complete once a part has ended with the close
// delimiter.
class HttpRequestMultipartRawBody : public HttpRequestBody {
  Q_OBJECT

 public:
  HttpRequestMultipartRawBody(const MultipartDelimiters &delimiters, QObject *parent,
                              const QString &temporaryDirectory = QString());

  bool isComplete() const override { return !m_parts.isEmpty() && m_parts.last().isLast; }
  QByteArray data() const override { return QByteArray(); }
  HttpMultipartPartDevice *part(int index) const override;

  const MultipartDelimiters &delimiters() const { return m_delimiters; }
  const QString &temporaryDirectory() const { return m_temporaryDirectory; }
  qsizetype partCount() const { return m_parts.size(); }
  void appendPart(const MultipartPart &part) { m_parts.append(part); }
  // Lets go of the parts' files, which go once no device holds them any more.
  void dropParts() { m_parts.clear(); }

 private:
  MultipartDelimiters m_delimiters;
  QString m_temporaryDirectory;
  QList<MultipartPart> m_parts;
};

}  // namespace http_server_core_impl
