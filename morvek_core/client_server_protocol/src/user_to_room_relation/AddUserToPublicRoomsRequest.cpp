/*
 * Turns a request to put one user into several public rooms into a positional argument list, back
 * into an object, and into text. fromArgs checks the list before it builds a message and reads the
 * items in the order toArgs writes them, so the two must change together. The room ids pass
 * through a FlatSet on the way in, so toArgs writes them in the order of the set and not in the
 * order received.
 */
#include "user_to_room_relation/AddUserToPublicRoomsRequest.h"

#include "Int64ListText.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "core/RequestIdListCap.h"

namespace client_server_protocol {

AddUserToPublicRoomsRequest::AddUserToPublicRoomsRequest()
    : Request(NetworkMessageType::AddUserToPublicRoomsRequest) {}

AddUserToPublicRoomsRequest::AddUserToPublicRoomsRequest(qint32 requestId, qint64 userId,
                                                         const FlatSet<qint64> &roomIds)
    : Request(NetworkMessageType::AddUserToPublicRoomsRequest, requestId),
      m_userId(userId),
      m_roomIds(roomIds) {}

AddUserToPublicRoomsRequest AddUserToPublicRoomsRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 userId = reader.read<qint64>();
  const QList<qint64> roomIds = reader.read<QList<qint64>>();
  // The cap is tested on the list as received, before duplicates fall away: 5, 3, 5 is tested as
  // three entries, although the set then keeps only 3 and 5.
  if (reader.hasError() || isAnyOverIdListCap(roomIds)) {
    logWrongArgs(NetworkMessageType::AddUserToPublicRoomsRequest, args);
    return AddUserToPublicRoomsRequest();
  }
  return AddUserToPublicRoomsRequest(requestId, userId, FlatSet<qint64>(roomIds));
}

ArgList AddUserToPublicRoomsRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_userId);
  args.addInt64List(m_roomIds.list());
  return args;
}

QString AddUserToPublicRoomsRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_userId"), QString::number(m_userId));
  int64ListToString(builder, QStringLiteral("m_roomIds"), m_roomIds.list());
  return builder.toString();
}

}  // namespace client_server_protocol
