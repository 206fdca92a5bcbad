/*
 * Carries the id of a private room, or an error, over the created-room helpers shared with the
 * other room-creating responses. It differs from them in one point: the id item is optional when
 * parsing.
 */
#include "room/CreatePrivateRoomResponse.h"

#include "ToStringBuilder.h"
#include "core/MessageClassName.h"
#include "impl/RoomMessageForms.h"

namespace client_server_protocol {

using namespace client_server_protocol_impl;

CreatePrivateRoomResponse::CreatePrivateRoomResponse()
    : Response(NetworkMessageType::CreatePrivateRoomResponse) {}

CreatePrivateRoomResponse::CreatePrivateRoomResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::CreatePrivateRoomResponse, requestId, error) {}

CreatePrivateRoomResponse::CreatePrivateRoomResponse(qint32 requestId, qint64 createdRoomId)
    : Response(NetworkMessageType::CreatePrivateRoomResponse, requestId, ResponseError()),
      m_createdRoomId(createdRoomId) {}

CreatePrivateRoomResponse CreatePrivateRoomResponse::fromArgs(const ArgList &args) {
  CreatedRoomItems items;
  // Tolerant accepts a list without a usable id item. A list holding just request id 7 and an
  // error gives a valid response with request id 7 and room id -1.
  if (!readCreatedRoomItems(NetworkMessageType::CreatePrivateRoomResponse, args,
                            CreatedRoomIdItem::Tolerant, &items)) {
    return CreatePrivateRoomResponse();
  }
  CreatePrivateRoomResponse response(items.requestId, items.error);
  // Set after construction, since the constructor that takes an error has no parameter for the id.
  response.m_createdRoomId = items.createdRoomId;
  return response;
}

ArgList CreatePrivateRoomResponse::toArgs() const {
  return createdRoomArgs(*this, m_createdRoomId);
}

QString CreatePrivateRoomResponse::toString() const {
  ToStringBuilder builder(messageClassName(), Response::toString());
  builder.add(QStringLiteral("m_createdRoomId"), QString::number(m_createdRoomId));
  return builder.toString();
}

}  // namespace client_server_protocol
