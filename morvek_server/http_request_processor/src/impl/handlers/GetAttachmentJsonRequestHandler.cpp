/*
 * Serves one stored attachment in two forms, chosen by the path: the id alone gives its JSON
 * description, a file name after the id gives the file itself. createRequest asks for the
 * attachment by id in both cases, and writeResponse tells them apart by counting path parts. The
 * download branch checks name and state, opens the file, and only then sets headers, status and
 * body, so a refused download leaves none of the file headers behind.
 */
#include "impl/handlers/GetAttachmentJsonRequestHandler.h"

#include <QFile>
#include <QMimeDatabase>
#include <QStringList>

#include "AttachmentFileStorage.h"
#include "AttachmentState.h"
#include "HttpHeaders.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "MorvekServer.h"
#include "attachment/AttachmentsRequest.h"
#include "attachment/AttachmentsResponse.h"
#include "impl/EntityJsonForms.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/handlers/AttachmentDownloadHeaders.h"

namespace http_request_processor_impl {

namespace {

// "", "api", "v1", "attachments", the id and the file name.
constexpr qsizetype kPathPartsWithFileName = 6;

}  // namespace

const HttpRoute &GetAttachmentJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Get,
                                QStringLiteral("^/api/v1/attachments/\\d+(?:/[^/]+)?$"));
  return kRoute;
}

client_server_protocol::Request *GetAttachmentJsonRequestHandler::createRequest(
    MorvekHttpRequestContext *context, JsonResponse &result) const {
  Q_UNUSED(result);
  qint64 attachmentId = 0;
  if (!context->request()->pathPartAsInt64(3, &attachmentId)) {
    return nullptr;
  }
  return new client_server_protocol::AttachmentsRequest(
      client_server_protocol::Request::generateRequestId(), FlatSet<qint64>({attachmentId}));
}

void GetAttachmentJsonRequestHandler::writeResponse(
    MorvekHttpRequestContext *context, const client_server_protocol::Response &response) const {
  const AttachmentSet &attachments =
      static_cast<const client_server_protocol::AttachmentsResponse &>(response).attachments();
  if (attachments.isEmpty()) {
    JsonResponse::notFound(QString()).send(context->response());
    return;
  }
  const Attachment &attachment = attachments.at(0);
  const QStringList pathParts = context->request()->path().split(QLatin1Char('/'));
  // "/api/v1/attachments/17" splits into 5 parts and gets the JSON; "/api/v1/attachments/17/a.txt"
  // splits into 6 and goes on to the download.
  if (pathParts.size() != kPathPartsWithFileName) {
    JsonResponse(Utils::attachmentToJson(attachment)).send(context->response());
    return;
  }
  // A file still being written or verified, or one whose checksum did not match, is not
  // served, and neither is a name in another letter case.
  const QString fileName =
      QString::fromUtf8(QByteArray::fromPercentEncoding(pathParts.last().toUtf8()));
  // The comparison is with the decoded name, so "a%20b.txt" in the path fits a file stored as "a
  // b.txt". A wrong name or state gets the same answer as an unknown id.
  if (fileName != attachment.fileName() ||
      attachment.attachmentState() != AttachmentState::ReadyForDownloadFromServerToClient) {
    JsonResponse::notFound(QString()).send(context->response());
    return;
  }
  AttachmentFileStorage *storage = createAttachmentFileStorage(context->morvekServer());
  // The context is the file's QObject parent, so the open file outlives this method and is deleted
  // with the context.
  auto *file = new QFile(storage->attachmentFilePathName(attachment.attachmentId()), context);
  if (!file->open(QIODevice::ReadOnly)) {
    delete file;
    JsonResponse::internalServerError(QStringLiteral("Cannot open attachment File for reading"))
        .send(context->response());
    return;
  }
  // MatchExtension looks at the name only, so the type does not depend on the file's content.
  const QString mimeTypeName =
      QMimeDatabase().mimeTypeForFile(attachment.fileName(), QMimeDatabase::MatchExtension).name();
  HttpResponse *httpResponse = context->response();
  QList<HttpNameValuePair> &headers = httpResponse->headers();
  setHttpHeader(headers, QStringLiteral("Content-Length"), QString::number(attachment.fileSize()));
  setHttpHeader(headers, QStringLiteral("Content-Type"), mimeTypeName);
  setHttpHeader(headers, QStringLiteral("Content-Disposition"),
                attachmentContentDisposition(mimeTypeName, attachment.fileName()));
  // Keeps browsers from guessing another type than the one above, on which the choice between
  // inline and attachment rests.
  setHttpHeader(headers, QStringLiteral("X-Content-Type-Options"), QStringLiteral("nosniff"));
  // 86400 seconds let the client's own cache reuse the file for 24 hours; "private" keeps it out
  // of shared caches.
  setHttpHeader(headers, QStringLiteral("Cache-Control"), QStringLiteral("private, max-age=86400"));
  httpResponse->setStatusCode(200);
  httpResponse->setMessageBody(file);
}

}  // namespace http_request_processor_impl
