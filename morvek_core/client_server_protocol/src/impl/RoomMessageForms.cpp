/*
 * Converts two shared message bodies between argument lists and plain structs, so that message
 * classes with the same items need no parsing of their own. Each reader takes its items in wire
 * order from one MessageArgsReader, tests for errors once after the last read, and fills the
 * caller's struct only on success. The writers append in that same order, so both sides of a body
 * have to change together.
 */
#include "impl/RoomMessageForms.h"

#include "core/MessageArgsReader.h"
#include "impl/ActionResponseItems.h"

namespace client_server_protocol_impl {

using client_server_protocol::logWrongArgs;
using client_server_protocol::MessageArgsReader;

bool readCreatedRoomItems(NetworkMessageType type, const ArgList &args, CreatedRoomIdItem idItem,
                          CreatedRoomItems *items, std::source_location where) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const QByteArray errorBytes = reader.read<QByteArray>();
  // Only this item can be lenient; the two before it stay required. A list of just [Int32 7,
  // ByteArray] gives room id -1 under Tolerant and false under Required.
  const qint64 createdRoomId = idItem == CreatedRoomIdItem::Tolerant
                                   ? reader.readTolerant<qint64>(-1)
                                   : reader.read<qint64>();
  if (reader.hasError()) {
    logWrongArgs(type, args, where);
    return false;
  }
  *items = {requestId, ResponseError::fromByteArray(errorBytes), createdRoomId};
  return true;
}

ArgList createdRoomArgs(const Response &response, qint64 createdRoomId) {
  // Supplies the request id and the error, so the room id lands third, where readCreatedRoomItems
  // expects it.
  ArgList args = actionResponseArgs(response);
  args.addInt64(createdRoomId);
  return args;
}

bool readRoomFlagItems(NetworkMessageType type, const ArgList &args, RoomFlagItems *items,
                       std::source_location where) {
  MessageArgsReader reader(args);
  const qint32 requestId = reader.read<qint32>();
  const qint64 roomId = reader.read<qint64>();
  const bool flag = reader.read<bool>();
  if (reader.hasError()) {
    logWrongArgs(type, args, where);
    return false;
  }
  *items = {requestId, roomId, flag};
  return true;
}

ArgList roomFlagArgs(const Request &request, qint64 roomId, bool flag) {
  ArgList args;
  args.addInt32(request.requestId());
  args.addInt64(roomId);
  args.addBool(flag);
  return args;
}

}  // namespace client_server_protocol_impl
