/*
 * Ties a request to take one user out of one public room to an answer that adds no fields to
 * Response. Each class has a static fromArgs and an overriding toArgs, which have to agree on the
 * order of the items.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, Int64 m_roomId]: ends a user's membership of a public
// room.
class RemoveUserFromPublicRoomRequest : public Request {
 public:
  RemoveUserFromPublicRoomRequest();
  RemoveUserFromPublicRoomRequest(qint32 requestId, qint64 userId, qint64 roomId);

  static RemoveUserFromPublicRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  qint64 roomId() const { return m_roomId; }

  // Compares the Request part first, then both ids.
  bool operator==(const RemoveUserFromPublicRoomRequest &other) const = default;

 private:
  // Zero is also what a caller sees in the request that fromArgs returns for an unreadable list.
  qint64 m_userId = 0;
  qint64 m_roomId = 0;
};

// [Int32 m_requestId, ByteArray m_error]: answers RemoveUserFromPublicRoomRequest.
class RemoveUserFromPublicRoomResponse : public Response {
 public:
  RemoveUserFromPublicRoomResponse();
  RemoveUserFromPublicRoomResponse(qint32 requestId, const ResponseError &error);

  static RemoveUserFromPublicRoomResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const RemoveUserFromPublicRoomResponse &other) const = default;
};

}  // namespace client_server_protocol
