/*
 * Lets a user archive their own membership of a room or undo that; the arguments name a room but
 * no user. The flag is optional when read yet always written, so the number of items decides what
 * fromArgs makes of it. The answer is read and written by the shared action response helpers.
 */
#include "user_to_room_relation/SetRoomArchivedRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetRoomArchivedRequest::SetRoomArchivedRequest()
    : Request(NetworkMessageType::SetRoomArchivedRequest) {}

SetRoomArchivedRequest::SetRoomArchivedRequest(qint32 requestId, qint64 roomId, bool isRoomArchived)
    : Request(NetworkMessageType::SetRoomArchivedRequest, requestId),
      m_roomId(roomId),
      m_isRoomArchived(isRoomArchived) {}

SetRoomArchivedRequest SetRoomArchivedRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  // Read only as the last of exactly three items; any other count leaves it false.
  const bool isRoomArchived = reader.readOptional<bool>(OptionalItemTest::Exactly, false);
  // A missing flag is not an error: 7, 42 reads as a request to set room 42 to not archived, while
  // 7, 42, true archives it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetRoomArchivedRequest, args);
    return SetRoomArchivedRequest();
  }
  return SetRoomArchivedRequest(requestId, roomId, isRoomArchived);
}

ArgList SetRoomArchivedRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  // Has to stay the last of three items. With a fourth item after it, fromArgs would give false
  // whatever was written here.
  args.addBool(m_isRoomArchived);
  return args;
}

QString SetRoomArchivedRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.addBool(QStringLiteral("m_isRoomArchived"), m_isRoomArchived);
  return builder.toString();
}

SetRoomArchivedResponse::SetRoomArchivedResponse()
    : Response(NetworkMessageType::SetRoomArchivedResponse) {}

SetRoomArchivedResponse::SetRoomArchivedResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetRoomArchivedResponse, requestId, error) {}

SetRoomArchivedResponse SetRoomArchivedResponse::fromArgs(const ArgList &args) {
  // The archived state is not among the items of the answer, so only the error tells whether the
  // change was made.
  return client_server_protocol_impl::readActionResponse<SetRoomArchivedResponse>(args);
}

ArgList SetRoomArchivedResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetRoomArchivedResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
