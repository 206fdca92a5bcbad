/*
 * Pins a room for the requesting user or unpins it, and carries the answer to that. The room id is
 * required and the flag is not, so fromArgs accepts a list without the flag and takes it as
 * unpinning. toArgs always writes the flag, which keeps a written request readable without loss.
 */
#include "user_to_room_relation/SetRoomPinnedRequest.h"

#include "ToStringBuilder.h"
#include "core/MessageArgsReader.h"
#include "core/MessageClassName.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol {

SetRoomPinnedRequest::SetRoomPinnedRequest() : Request(NetworkMessageType::SetRoomPinnedRequest) {}

// The flag is the wanted state and not a toggle, so sending the same request twice asks for the
// same result.
SetRoomPinnedRequest::SetRoomPinnedRequest(qint32 requestId, qint64 roomId, bool isRoomPinned)
    : Request(NetworkMessageType::SetRoomPinnedRequest, requestId),
      m_roomId(roomId),
      m_isRoomPinned(isRoomPinned) {}

SetRoomPinnedRequest SetRoomPinnedRequest::fromArgs(const ArgList &args) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  // Read only as the last of exactly three items; any other count leaves it false.
  const bool isRoomPinned = reader.readOptional<bool>(OptionalItemTest::Exactly, false);
  // Covers the required items; a flag left out is no reason to refuse. So 7, 42 unpins room 42,
  // and 7, 42, true pins it.
  if (reader.hasError()) {
    logWrongArgs(NetworkMessageType::SetRoomPinnedRequest, args);
    return SetRoomPinnedRequest();
  }
  return SetRoomPinnedRequest(requestId, roomId, isRoomPinned);
}

ArgList SetRoomPinnedRequest::toArgs() const {
  ArgList args;
  args.addInt32(requestId());
  args.addInt64(m_roomId);
  // The flag is read only at the end of a list of three, so a new item can't be added to this list
  // without changing fromArgs.
  args.addBool(m_isRoomPinned);
  return args;
}

QString SetRoomPinnedRequest::toString() const {
  ToStringBuilder builder(messageClassName());
  builder.addBool(QStringLiteral("m_isNull"), isNull());
  builder.add(QStringLiteral("m_roomId"), QString::number(m_roomId));
  builder.addBool(QStringLiteral("m_isRoomPinned"), m_isRoomPinned);
  return builder.toString();
}

SetRoomPinnedResponse::SetRoomPinnedResponse()
    : Response(NetworkMessageType::SetRoomPinnedResponse) {}

SetRoomPinnedResponse::SetRoomPinnedResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::SetRoomPinnedResponse, requestId, error) {}

SetRoomPinnedResponse SetRoomPinnedResponse::fromArgs(const ArgList &args) {
  // Unlike the request, the answer has no item of its own to read.
  return client_server_protocol_impl::readActionResponse<SetRoomPinnedResponse>(args);
}

ArgList SetRoomPinnedResponse::toArgs() const {
  return client_server_protocol_impl::actionResponseArgs(*this);
}

QString SetRoomPinnedResponse::toString() const {
  return ToStringBuilder(messageClassName(), Response::toString()).toString();
}

}  // namespace client_server_protocol
