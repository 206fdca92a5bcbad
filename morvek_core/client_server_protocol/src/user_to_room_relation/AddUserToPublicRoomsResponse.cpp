/*
 * Carries the outcome of adding a user to several public rooms: a request id, an error and the ids
 * of the rooms that the user was added to. A helper shared with the other action responses
 * supplies the leading items, and the code here puts the room list after them, where fromArgs
 * expects it.
 */
#include "user_to_room_relation/AddUserToPublicRoomsResponse.h"

#include "Int64ListText.h"
#include "NumberListEquality.h"
#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

AddUserToPublicRoomsResponse::AddUserToPublicRoomsResponse()
    : Response(NetworkMessageType::AddUserToPublicRoomsResponse) {}

// The room list stays empty, yet toArgs still writes it, so a refusal also goes out with its list
// item in third place.
AddUserToPublicRoomsResponse::AddUserToPublicRoomsResponse(qint32 requestId,
                                                           const ResponseError &error)
    : Response(NetworkMessageType::AddUserToPublicRoomsResponse, requestId, error) {}

AddUserToPublicRoomsResponse::AddUserToPublicRoomsResponse(qint32 requestId,
                                                           const ResponseError &error,
                                                           const QList<qint64> &userAddedToRoomIds)
    : Response(NetworkMessageType::AddUserToPublicRoomsResponse, requestId, error),
      m_userAddedToRoomIds(userAddedToRoomIds) {}

AddUserToPublicRoomsResponse AddUserToPublicRoomsResponse::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  const QList<qint64> userAddedToRoomIds = reader.read<QList<qint64>>();
  // Tested once, after all three reads, so the error bytes are decoded only when the reader
  // accepted the whole list.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::AddUserToPublicRoomsResponse, args);
    return AddUserToPublicRoomsResponse();
  }
  return AddUserToPublicRoomsResponse(requestId, ResponseError::fromByteArray(errorBytes),
                                      userAddedToRoomIds);
}

ArgList AddUserToPublicRoomsResponse::toArgs() const {
  ArgList args = client_server_protocol_impl::actionResponseArgs(*this);
  // Has to follow the items from the helper, since fromArgs reads the room list third.
  args.addInt64List(m_userAddedToRoomIds);
  return args;
}

QString AddUserToPublicRoomsResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  int64ListToString(builder, QStringLiteral("m_userAddedToRoomIds"), m_userAddedToRoomIds);
  return builder.toString();
}

bool AddUserToPublicRoomsResponse::operator==(const AddUserToPublicRoomsResponse &other) const {
  // The Response parts are compared first; when they differ, the room lists are not compared.
  return Response::operator==(other) &&
         numberListsEqual(m_userAddedToRoomIds, other.m_userAddedToRoomIds);
}

}  // namespace client_server_protocol
