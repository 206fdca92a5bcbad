/*
 * Declares a request with no fields of its own, since the permissions it asks for are server-wide
 * and need no user or room.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the server-wide basic global permissions.
class BasicGlobalPermissionsRequest : public Request {
 public:
  BasicGlobalPermissionsRequest();
  // Explicit, so that a plain integer is not silently turned into a request.
  explicit BasicGlobalPermissionsRequest(qint32 requestId);

  static BasicGlobalPermissionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const BasicGlobalPermissionsRequest &other) const = default;
};

}  // namespace client_server_protocol
