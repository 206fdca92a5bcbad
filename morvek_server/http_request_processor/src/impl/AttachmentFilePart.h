#pragma once

#include <QByteArray>
#include <QList>
#include <QSharedPointer>
#include <QString>

class HttpMultipartPartDevice;
class HttpRequestBody;

namespace http_request_processor_impl {

class JsonResponse;

// One file part of a multipart upload: the file name it declares, the SHA-1 the uploader
// declared in "Content-SHA1" (empty when none), and its temporary file, shared by all copies
// so that the file stays until the last upload step that needs it is done.
struct AttachmentFilePart {
  bool m_isNull = true;
  QString m_fileName;
  QByteArray m_fileSha1;
  QSharedPointer<HttpMultipartPartDevice> m_device;
};

namespace Utils {

// The "filename" parameter of the part's Content-Disposition, taken as written (quotes
// removed, nothing unescaped); empty when there is none. The extended "filename*" form is not
// read.
QString attachmentFileName(const HttpMultipartPartDevice &part);
bool hasAttachmentFileName(const HttpMultipartPartDevice &part);
// The null part and `error` set when the part names no file or its file is gone; `error` is
// left alone otherwise.
AttachmentFilePart createAttachmentFilePart(const QSharedPointer<HttpMultipartPartDevice> &part,
                                            JsonResponse &error);
// Every part that names a file, in body order; parts without a file name are skipped. Empty
// with `error` set at the first part that cannot be used.
QList<AttachmentFilePart> attachmentFileParts(const HttpRequestBody &body, JsonResponse &error);

}  // namespace Utils
}  // namespace http_request_processor_impl
