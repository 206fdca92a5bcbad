#pragma once

#include <QtGlobal>
#include <source_location>

#include "ArgList.h"
#include "core/NetworkMessageType.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

// The item lists that several room and room picture messages share. Every reader takes the
// location of the class's own fromArgs, so that its "Wrong args:" line names that class.
namespace client_server_protocol_impl {

using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

// [Int32 request id, ByteArray error, Int64 created room id].
struct CreatedRoomItems {
  qint32 requestId = 0;
  ResponseError error;
  qint64 createdRoomId = -1;
};
enum class CreatedRoomIdItem {
  Required,
  // A missing or mistyped item reads as -1 and the message stays valid.
  Tolerant,
};
bool readCreatedRoomItems(NetworkMessageType type, const ArgList &args, CreatedRoomIdItem idItem,
                          CreatedRoomItems *items,
                          std::source_location where = std::source_location::current());
ArgList createdRoomArgs(const Response &response, qint64 createdRoomId);

// [Int32 request id, Int64 room id, Bool new value]: a request that switches one room property.
struct RoomFlagItems {
  qint32 requestId = 0;
  qint64 roomId = 0;
  bool flag = false;
};
bool readRoomFlagItems(NetworkMessageType type, const ArgList &args, RoomFlagItems *items,
                       std::source_location where = std::source_location::current());
ArgList roomFlagArgs(const Request &request, qint64 roomId, bool flag);

}  // namespace client_server_protocol_impl
