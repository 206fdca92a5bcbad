#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the digest over the pictures of the requesting user's rooms.
class RoomPicturesChecksumRequest : public Request {
 public:
  RoomPicturesChecksumRequest();
  explicit RoomPicturesChecksumRequest(qint32 requestId);

  static RoomPicturesChecksumRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const RoomPicturesChecksumRequest &other) const = default;
};

}  // namespace client_server_protocol
