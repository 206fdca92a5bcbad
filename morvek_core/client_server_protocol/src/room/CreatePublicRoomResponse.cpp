/*
 * Carries the outcome of creating a public room, either the new id or an error. The created-room
 * helpers do the parsing and writing, so the item layout is the same as in the clone and private
 * room responses.
 */
#include "room/CreatePublicRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

CreatePublicRoomResponse::CreatePublicRoomResponse()
    : Response(NetworkMessageType::CreatePublicRoomResponse) {}

CreatePublicRoomResponse::CreatePublicRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::CreatePublicRoomResponse, requestId, error) {}

CreatePublicRoomResponse::CreatePublicRoomResponse(qint32 requestId, qint64 createdRoomId)
    : Response(NetworkMessageType::CreatePublicRoomResponse, requestId, ResponseError()),
      m_createdRoomId(createdRoomId) {}

CreatePublicRoomResponse CreatePublicRoomResponse::fromArgs(const ArgList &args) {
  CreatedRoomItems items;
  // The id item is Required, even next to an error. A refused list gives the default response with
  // id -1.
  if (!readCreatedRoomItems(NetworkMessageType::CreatePublicRoomResponse, args,
                            CreatedRoomIdItem::Required, &items)) {
    return CreatePublicRoomResponse();
  }
  // Built from the error item as read, which covers success and failure alike; the id then
  // replaces the -1 left by this constructor.
  CreatePublicRoomResponse response(items.requestId, items.error);
  response.m_createdRoomId = items.createdRoomId;
  return response;
}

ArgList CreatePublicRoomResponse::toArgs() const { return createdRoomArgs(*this, m_createdRoomId); }

QString CreatePublicRoomResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_createdRoomId"), QString::number(m_createdRoomId));
  return builder.toString();
}

}  // namespace client_server_protocol
