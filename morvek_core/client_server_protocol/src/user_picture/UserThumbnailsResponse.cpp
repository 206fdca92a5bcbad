/*
 * Carries a map from user id to thumbnail as a flat run of items: request id, pair count, then id
 * and thumbnail in turn. toArgs writes the count that fromArgs uses as its loop bound, so the two
 * must change together.
 */
#include "user_picture/UserThumbnailsResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"

namespace client_server_protocol {

UserThumbnailsResponse::UserThumbnailsResponse()
    : Response(NetworkMessageType::UserThumbnailsResponse) {}

UserThumbnailsResponse::UserThumbnailsResponse(qint32 requestId,
                                               const QMap<qint64, QByteArray> &userThumbnails)
    : Response(NetworkMessageType::UserThumbnailsResponse, requestId, ResponseError()),
      m_userThumbnails(userThumbnails) {}

UserThumbnailsResponse UserThumbnailsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint32 count = reader.read<qint32>();
  // The count comes from the wire: the pairs are read one by one, so a count larger than the
  // items present fails at the first missing one and never sizes anything.
  QMap<qint64, QByteArray> thumbnails;
  // Stops at the first failed read, so a huge count with few items ends early. With count 2 and
  // pairs (5, a) and (5, b), the second insert replaces the first and one entry remains.
  for (qint32 i = 0; i < count && !reader.hasError(); ++i) {
    const qint64 userId = reader.read<qint64>();
    const QByteArray thumbnail = reader.read<QByteArray>();
    // Either read may have failed, so a pair is stored only when both its id and its thumbnail
    // were read.
    if (!reader.hasError()) {
      thumbnails.insert(userId, thumbnail);
    }
  }
  // Pairs gathered before the error are thrown away, so a caller gets the full counted set or a
  // null response.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::UserThumbnailsResponse, args);
    return UserThumbnailsResponse();
  }
  return UserThumbnailsResponse(requestId, thumbnails);
}

ArgList UserThumbnailsResponse::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  // Taken from the map itself, so it matches the number of pairs the loop below writes.
  args.addInt32(qint32(m_userThumbnails.size()));
  for (auto it = m_userThumbnails.cbegin(); it != m_userThumbnails.cend(); ++it) {
    args.addInt64(it.key());
    args.addByteArray(it.value());
  }
  return args;
}

QString UserThumbnailsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_userThumbnails.count()"),
              QString::number(m_userThumbnails.count()));
  return builder.toString();
}

}  // namespace client_server_protocol
