/*
 * Turns the parts of a multipart body into the list of files to be stored. attachmentFileParts
 * walks the body by index, skips parts without a file name and passes the others on to
 * createAttachmentFilePart, which reads the headers and checks the temporary file. Errors travel
 * through the `error` argument, and the first one discards the whole list.
 */
#include "impl/AttachmentFilePart.h"

#include <QRegularExpression>

#include "HttpHeaders.h"
#include "HttpMultipartPartDevice.h"
#include "HttpRequestBody.h"
#include "impl/JsonResponse.h"

namespace http_request_processor_impl::Utils {

QString attachmentFileName(const HttpMultipartPartDevice &part) {
  // The first group takes a quoted name, which may hold spaces and semicolons; the second takes a
  // bare one up to a space or semicolon. So filename="a b.txt" gives a b.txt, and filename=a.txt;
  // gives a.txt.
  static const QRegularExpression kFileName(
      QStringLiteral("filename\\s*=\\s*(?:\"([^\"]*)\"|([^;\\s]+))"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = kFileName.match(
      findHttpHeaderValue(part.headers(), QStringLiteral("Content-Disposition")));
  if (!match.hasMatch()) {
    return QString();
  }
  const QString quoted = match.captured(1);
  // With filename="" both groups are empty, so the part counts as having no file name.
  return quoted.isEmpty() ? match.captured(2) : quoted;
}

bool hasAttachmentFileName(const HttpMultipartPartDevice &part) {
  return !attachmentFileName(part).isEmpty();
}

AttachmentFilePart createAttachmentFilePart(const QSharedPointer<HttpMultipartPartDevice> &part,
                                            JsonResponse &error) {
  const QString fileName = attachmentFileName(*part);
  if (fileName.isEmpty()) {
    error = JsonResponse::badRequest(QStringLiteral("Attachment file name required"));
    return AttachmentFilePart();
  }
  if (!part->exists()) {
    error = JsonResponse::internalServerError(QStringLiteral("Failed to open HttpMultipartPartDevice"));
    return AttachmentFilePart();
  }
  const QString declaredSha1 = findHttpHeaderValue(part->headers(), QStringLiteral("Content-SHA1"));
  // fromHex takes the digits in pairs from the end and skips everything else, so a header
  // without a single digit counts as none.
  return AttachmentFilePart{false, fileName, QByteArray::fromHex(declaredSha1.toUtf8()), part};
}

QList<AttachmentFilePart> attachmentFileParts(const HttpRequestBody &body, JsonResponse &error) {
  QList<AttachmentFilePart> parts;
  for (int index = 0;; ++index) {
    // The body is not asked for a count; a null part marks its end.
    const QSharedPointer<HttpMultipartPartDevice> device(body.part(index));
    if (device.isNull()) {
      return parts;
    }
    if (!hasAttachmentFileName(*device)) {
      continue;
    }
    const AttachmentFilePart part = createAttachmentFilePart(device, error);
    // `error` must be ok on entry, since an error set earlier would empty the list at the first
    // named part.
    if (!error.isOk()) {
      return QList<AttachmentFilePart>();
    }
    parts.append(part);
  }
}

}  // namespace http_request_processor_impl::Utils
