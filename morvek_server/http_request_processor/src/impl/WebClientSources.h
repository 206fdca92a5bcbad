#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

namespace http_request_processor_impl {

// The web client compiled into the program as one ZIP archive, unpacked into memory on first
// use and kept. Main thread only.
class WebClientSources : public QObject {
  Q_OBJECT

 public:
  static const QString kArchiveResourcePath;

  explicit WebClientSources(QObject *parent) : QObject(parent) {}

  // The bytes of the archive's file at the request path (which starts with "/"); empty when
  // the archive has no such file. While the archive cannot be unpacked every call tries again.
  QByteArray file(const QString &path);

 private:
  QMap<QString, QByteArray> m_files;
};

// The text as the body of a minimal HTML page; the caller escapes what needs escaping.
QString htmlMessagePage(const QString &text);

}  // namespace http_request_processor_impl
