/*
 * Pairs the message that puts one user into one public room with its answer. Both travel as
 * positional argument lists: toArgs writes such a list, and the static fromArgs builds a message
 * from one. Neither class declares setters, so the ids are set by the constructor or by assigning
 * a whole message.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, Int64 m_roomId]: makes a user a member of a public room.
class AddUserToPublicRoomRequest : public Request {
 public:
  AddUserToPublicRoomRequest();
  // Both ids are qint64, so swapped arguments still compile; the user comes first.
  AddUserToPublicRoomRequest(qint32 requestId, qint64 userId, qint64 roomId);

  static AddUserToPublicRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  qint64 roomId() const { return m_roomId; }

  bool operator==(const AddUserToPublicRoomRequest &other) const = default;

 private:
  qint64 m_userId = 0;
  qint64 m_roomId = 0;
};

// [Int32 m_requestId, ByteArray m_error]: answers AddUserToPublicRoomRequest.
class AddUserToPublicRoomResponse : public Response {
 public:
  AddUserToPublicRoomResponse();
  AddUserToPublicRoomResponse(qint32 requestId, const ResponseError &error);

  static AddUserToPublicRoomResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // There are no fields of its own here, so equality is that of the Response part.
  bool operator==(const AddUserToPublicRoomResponse &other) const = default;
};

}  // namespace client_server_protocol
