/*
 * Declares the request that carries a replacement GlobalPermissions set and the response that
 * carries an error beside the request id. The set travels in the request alone, so the response
 * adds no field to its base.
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

// [Int32 m_requestId, ByteArray m_basicGlobalPermissions (GlobalPermissions BLOB)]: replaces the
// server-wide basic global permissions.
class SetBasicGlobalPermissionsRequest : public Request {
 public:
  SetBasicGlobalPermissionsRequest();
  SetBasicGlobalPermissionsRequest(qint32 requestId,
                                   const GlobalPermissions &basicGlobalPermissions);

  static SetBasicGlobalPermissionsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Shows no request id.
  QString toString() const override;

  // The reference points into this message and dangles once it is gone, so copy the set when
  // calling this on a temporary.
  const GlobalPermissions &basicGlobalPermissions() const { return m_basicGlobalPermissions; }

  bool operator==(const SetBasicGlobalPermissionsRequest &other) const = default;

 private:
  GlobalPermissions m_basicGlobalPermissions;
};

// [Int32 m_requestId, ByteArray m_error]
class SetBasicGlobalPermissionsResponse : public Response {
 public:
  SetBasicGlobalPermissionsResponse();
  SetBasicGlobalPermissionsResponse(qint32 requestId, const ResponseError &error);

  static SetBasicGlobalPermissionsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // With no fields declared here, equality is decided wholly by the Response base.
  bool operator==(const SetBasicGlobalPermissionsResponse &other) const = default;
};

}  // namespace client_server_protocol
