#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "GlobalPermissions.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_basicGlobalPermissions (GlobalPermissions BLOB)]: the stored
// server-wide basic global permissions; no error item.
class BasicGlobalPermissionsResponse : public Response {
 public:
  BasicGlobalPermissionsResponse();
  BasicGlobalPermissionsResponse(qint32 requestId, const GlobalPermissions &basicGlobalPermissions);

  static BasicGlobalPermissionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const GlobalPermissions &basicGlobalPermissions() const { return m_basicGlobalPermissions; }

  bool operator==(const BasicGlobalPermissionsResponse &other) const = default;

 private:
  GlobalPermissions m_basicGlobalPermissions;
};

}  // namespace client_server_protocol
