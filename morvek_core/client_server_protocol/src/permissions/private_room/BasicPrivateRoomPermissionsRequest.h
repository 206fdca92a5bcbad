#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the basic permissions of private rooms.
class BasicPrivateRoomPermissionsRequest : public Request {
 public:
  BasicPrivateRoomPermissionsRequest();
  explicit BasicPrivateRoomPermissionsRequest(qint32 requestId);

  static BasicPrivateRoomPermissionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const BasicPrivateRoomPermissionsRequest &other) const = default;
};

}  // namespace client_server_protocol
