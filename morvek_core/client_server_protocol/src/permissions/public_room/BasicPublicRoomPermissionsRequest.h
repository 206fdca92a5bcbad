#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the basic permissions of public rooms.
class BasicPublicRoomPermissionsRequest : public Request {
 public:
  BasicPublicRoomPermissionsRequest();
  explicit BasicPublicRoomPermissionsRequest(qint32 requestId);

  static BasicPublicRoomPermissionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const BasicPublicRoomPermissionsRequest &other) const = default;
};

}  // namespace client_server_protocol
