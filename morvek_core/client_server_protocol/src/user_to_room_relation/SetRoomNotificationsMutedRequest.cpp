/*
 * Switches the notifications of one room off or on for the requesting user, whose id is not among
 * the arguments. The request handles its own argument list, and a flag of false means unmuting,
 * which is also what a list without the flag comes to. The answer adds no data to Response and
 * shares its reading and writing code with the other action responses.
 */
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

// Leaves room 0 and the flag false, the state that fromArgs also returns after an error.
SetRoomNotificationsMutedRequest::SetRoomNotificationsMutedRequest()
    : Request(NetworkMessageType::SetRoomNotificationsMutedRequest) {}

SetRoomNotificationsMutedRequest::SetRoomNotificationsMutedRequest(qint32 requestId, qint64 roomId,
                                                                   bool isRoomNotificationsMuted)
    : Request(NetworkMessageType::SetRoomNotificationsMutedRequest, requestId),
      m_roomId(roomId),
      m_isRoomNotificationsMuted(isRoomNotificationsMuted) {}

SetRoomNotificationsMutedRequest SetRoomNotificationsMutedRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  // Read only as the last of exactly three items; any other count leaves it false.
  const bool isRoomNotificationsMuted = reader.readOptional<bool>(OptionalItemTest::Exactly, false);
  // An error in the required items discards the whole message. The count of items alone does not:
  // 7, 42 passes and unmutes room 42, and only 7, 42, true mutes it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetRoomNotificationsMutedRequest, args);
    return SetRoomNotificationsMutedRequest();
  }
  return SetRoomNotificationsMutedRequest(requestId, roomId, isRoomNotificationsMuted);
}

ArgList SetRoomNotificationsMutedRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  // Written even when false, because the list must have exactly three items for the flag to be
  // read back. An item added after it would turn a written true into false on reading.
  args.addBool(m_isRoomNotificationsMuted);
  return args;
}

QString SetRoomNotificationsMutedRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.addBool(QStringLiteral("m_isRoomNotificationsMuted"), m_isRoomNotificationsMuted);
  return builder.toString();
}

SetRoomNotificationsMutedResponse::SetRoomNotificationsMutedResponse()
    : Response(NetworkMessageType::SetRoomNotificationsMutedResponse) {}

SetRoomNotificationsMutedResponse::SetRoomNotificationsMutedResponse(qint32 requestId,
                                                                     const ResponseError &error)
    : Response(NetworkMessageType::SetRoomNotificationsMutedResponse, requestId, error) {}

SetRoomNotificationsMutedResponse SetRoomNotificationsMutedResponse::fromArgs(const ArgList &args) {
  return client_server_protocol_impl::readActionResponse<SetRoomNotificationsMutedResponse>(args);
}

ArgList SetRoomNotificationsMutedResponse::toArgs() const {
  // The helper gets the whole object and builds the list from it; there is no field of this class
  // to append.
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetRoomNotificationsMutedResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
