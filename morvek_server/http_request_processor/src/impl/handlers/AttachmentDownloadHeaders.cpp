/*
 * Builds the Content-Disposition value for a download: types that could run script are sent as
 * attachments, others inline, with the file name given in plain ASCII and in UTF-8.
 */
#include "impl/handlers/AttachmentDownloadHeaders.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <QUrl>

namespace http_request_processor_impl {

namespace {

bool isScriptCapable(const QString &mimeTypeName) {
  // Decided by name first, because the database may not know the type, and an unknown type
  // inherits nothing.
  if (mimeTypeName.contains(QLatin1String("svg")) || mimeTypeName.endsWith(QLatin1String("+xml"))) {
    return true;
  }
  const QMimeType type = QMimeDatabase().mimeTypeForName(mimeTypeName);
  return type.inherits(QStringLiteral("text/html")) ||
         type.inherits(QStringLiteral("application/xml"));
}

}  // namespace

QString attachmentContentDisposition(const QString &mimeTypeName, const QString &fileName) {
  QString name;
  name.reserve(fileName.size());
  for (const QChar c : fileName) {
    // A line break in the name would otherwise end the header early.
    if (c.category() != QChar::Other_Control) {
      name.append(c);
    }
  }
  QString ascii;
  ascii.reserve(name.size());
  for (const QChar c : name) {
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
      ascii.append(QLatin1Char('\\'));
      ascii.append(c);
    } else if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
      ascii.append(c);
    } else {
      // One underscore for each UTF-16 unit: "é.png" gives "_.png" here and "%C3%A9.png" in the
      // encoded form, while an emoji gives two.
      ascii.append(QLatin1Char('_'));
    }
  }
  // The attribute characters of RFC 5987 that percent-encoding would otherwise encode.
  const QByteArray encoded = QUrl::toPercentEncoding(name, QByteArrayLiteral("!#$&+^`|"));
  return (isScriptCapable(mimeTypeName) ? QStringLiteral("attachment") : QStringLiteral("inline")) +
         QStringLiteral("; filename=\"") + ascii + QStringLiteral("\"; filename*=UTF-8''") +
         QString::fromLatin1(encoded);
}

}  // namespace http_request_processor_impl
