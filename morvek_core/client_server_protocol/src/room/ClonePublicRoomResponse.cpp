/*
 * Carries the outcome of cloning a room, either the id of the copy or an error. Parsing and
 * writing go through the same created-room helpers that the responses for creating private and
 * public rooms use.
 */
#include "room/ClonePublicRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

ClonePublicRoomResponse::ClonePublicRoomResponse()
    : Response(NetworkMessageType::ClonePublicRoomResponse) {}

ClonePublicRoomResponse::ClonePublicRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::ClonePublicRoomResponse, requestId, error) {}

ClonePublicRoomResponse::ClonePublicRoomResponse(qint32 requestId, qint64 createdRoomId)
    : Response(NetworkMessageType::ClonePublicRoomResponse, requestId, ResponseError()),
      m_createdRoomId(createdRoomId) {}

ClonePublicRoomResponse ClonePublicRoomResponse::fromArgs(const ArgList &args) {
  CreatedRoomItems items;
  // Required makes the id item mandatory: a list without it is refused and gives the default
  // response, whose id is -1.
  if (!readCreatedRoomItems(NetworkMessageType::ClonePublicRoomResponse, args,
                            CreatedRoomIdItem::Required, &items)) {
    return ClonePublicRoomResponse();
  }
  // This constructor serves successes too, because it takes the error item as read. It leaves the
  // id at -1, so the id is set separately.
  ClonePublicRoomResponse response(items.requestId, items.error);
  response.m_createdRoomId = items.createdRoomId;
  return response;
}

ArgList ClonePublicRoomResponse::toArgs() const { return createdRoomArgs(*this, m_createdRoomId); }

QString ClonePublicRoomResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_createdRoomId"), QString::number(m_createdRoomId));
  return builder.toString();
}

}  // namespace client_server_protocol
