/*
 * Serves web client files from an in-memory map filled from the built-in archive, and wraps
 * messages as HTML.
 */
#include "impl/WebClientSources.h"

#include "FileUtil.h"
#include "ZipUtil.h"

namespace http_request_processor_impl {

const QString WebClientSources::kArchiveResourcePath =
    QStringLiteral(":/http_request_processor_impl/morvek_web_client.zip");

QByteArray WebClientSources::file(const QString &path) {
  // An empty map doubles as the "not unpacked yet" mark.
  if (m_files.isEmpty()) {
    QByteArray archive;
    if (FileUtil::readAll(kArchiveResourcePath, &archive)) {
      ZipUtil::extractToMemory(archive, &m_files);
    }
  }
  // "/index.html" looks up "morvek_web_client/index.html"; the path's leading slash is the
  // separator.
  return m_files.value(QStringLiteral("morvek_web_client") + path);
}

QString htmlMessagePage(const QString &text) {
  return QStringLiteral("<html>\r\n<body>\r\n") + text +
         QStringLiteral("\r\n</body>\r\n</html>\r\n");
}

}  // namespace http_request_processor_impl
