/*
 * Declares the request that replaces a user's personal global permissions and the response that
 * reports its outcome. The request holds the permissions as a parsed GlobalPermissions object; the
 * byte form exists only while converting to or from arguments.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "GlobalPermissions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_userId, ByteArray m_personalGlobalPermissions (GlobalPermissions
// BLOB)]: sets one user's personal layer over the basic global permissions.
class SetPersonalGlobalPermissionsRequest : public Request {
 public:
  SetPersonalGlobalPermissionsRequest();
  // Expects permissions that are already parsed; checking of raw bytes happens in fromArgs.
  SetPersonalGlobalPermissionsRequest(qint32 requestId, qint64 userId,
                                      const GlobalPermissions &personalGlobalPermissions);

  static SetPersonalGlobalPermissionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows no request id.
  QString toString() const override;

  qint64 userId() const { return m_userId; }
  // Returns a reference into this request, so it must not outlive the request; copy the set to
  // keep it longer.
  const GlobalPermissions &personalGlobalPermissions() const { return m_personalGlobalPermissions; }

  bool operator==(const SetPersonalGlobalPermissionsRequest &other) const = default;

 private:
  qint64 m_userId = 0;
  GlobalPermissions m_personalGlobalPermissions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetPersonalGlobalPermissionsResponse : public Response {
 public:
  SetPersonalGlobalPermissionsResponse();
  SetPersonalGlobalPermissionsResponse(qint32 requestId, const ResponseError &error);

  static SetPersonalGlobalPermissionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // Adds no fields to the comparison, so equality rests on the Response base alone.
  bool operator==(const SetPersonalGlobalPermissionsResponse &other) const = default;
};

}  // namespace client_server_protocol
