/*
 * Shares one text and a set of uploaded files with several rooms in a single request. handle()
 * takes the room ids from the query, finds the text part, collects the file parts and passes all
 * of it to a routine that creates the messages and whose end triggers the answer. A check that
 * fails before that sends its own error and returns, so the routine is not started.
 */
#include "impl/handlers/ShareFilesJsonRequestHandler.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QSharedPointer>
#include <QUrl>
#include <QUrlQuery>

#include "HttpHeaders.h"
#include "HttpMultipartPartDevice.h"
#include "HttpRequest.h"
#include "HttpRequestBody.h"
#include "impl/AttachmentFilePart.h"
#include "impl/CreateTextMessagesRoutine.h"
#include "impl/HttpRoute.h"
#include "impl/JsonResponse.h"
#include "impl/MorvekHttpRequestContext.h"
#include "impl/handlers/CreationAnswer.h"

namespace http_request_processor_impl {

namespace {

// Every numeric "roomId" of the target's query in order, or else every numeric "rid".
QList<qint64> roomIdsFromRequestTarget(const QString &target) {
  const QUrlQuery query(QUrl(target).query());
  QStringList values = query.allQueryItemValues(QStringLiteral("roomId"));
  // The fallback depends on whether roomId is present, not on whether it is a number:
  // roomId=x&rid=10 yields no ids at all.
  if (values.isEmpty()) {
    values = query.allQueryItemValues(QStringLiteral("rid"));
  }
  QList<qint64> roomIds;
  for (const QString &value : values) {
    bool isNumber = false;
    const qint64 roomId = value.toLongLong(&isNumber, 10);
    if (isNumber) {
      roomIds.append(roomId);
    }
  }
  return roomIds;
}

// The "content" of the JSON text part; an empty part gives an empty text.
QString textMessageContentFromPart(HttpMultipartPartDevice *part, JsonResponse &error) {
  if (part->size() == 0) {
    return QString();
  }
  if (!part->open(QIODevice::ReadOnly)) {
    error = JsonResponse::internalServerError(QStringLiteral("Failed to open HttpMultipartPartDevice"));
    return QString();
  }
  const QByteArray bytes = part->readAll();
  // The part claimed a size but gave no bytes, unlike the size of 0 accepted above.
  if (bytes.isEmpty()) {
    error = JsonResponse::badRequest(QStringLiteral("Empty text message part"));
    return QString();
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
  // Null means the parse failed. Valid JSON that is an array passes, and gives an empty text
  // through the empty object.
  if (document.isNull()) {
    error = JsonResponse::fromJsonParseError(parseError);
    return QString();
  }
  return document.object().value(QStringLiteral("content")).toString();
}

}  // namespace

const HttpRoute &ShareFilesJsonRequestHandler::route() const {
  static const HttpRoute kRoute(HttpRequestMethod::Post, QStringLiteral("^/api/v1/share-files$"));
  return kRoute;
}

void ShareFilesJsonRequestHandler::handle(MorvekHttpRequestContext *context) const {
  const QList<qint64> roomIds = roomIdsFromRequestTarget(context->request()->target());
  if (roomIds.isEmpty()) {
    JsonResponse::badRequest(QStringLiteral("Room ID required")).send(context->response());
    return;
  }
  const HttpRequestBody &body = *context->request()->body();
  JsonResponse error;
  QString text;
  for (int index = 0;; ++index) {
    // Each part looked up here is deleted at the end of its turn; a null part marks the end of the
    // body.
    const QScopedPointer<HttpMultipartPartDevice> part(body.part(index));
    if (part.isNull()) {
      break;
    }
    // A JSON file sent with a file name is an attachment, not the text.
    if (Utils::hasAttachmentFileName(*part) ||
        !findHttpHeaderValue(part->headers(), QStringLiteral("Content-Type"))
             .startsWith(QLatin1String("application/json"), Qt::CaseInsensitive)) {
      continue;
    }
    text = textMessageContentFromPart(part.data(), error);
    if (!error.isOk()) {
      error.send(context->response());
      return;
    }
    // The first text part wins, and the loop does not look at later ones.
    break;
  }
  const QList<AttachmentFilePart> fileParts = Utils::attachmentFileParts(body, error);
  if (!error.isOk()) {
    error.send(context->response());
    return;
  }
  // The creation routines never call back into a bridged handler.
  startAndAnswerWhenDone(new CreateTextMessagesRoutine(nullptr, context, roomIds, text, fileParts),
                         context);
}

}  // namespace http_request_processor_impl
