/*
 * Declares the reply to a profile fields update, which adds no fields to Response: the request id
 * and the ResponseError sit in the base, so the defaulted equality compares that base part alone.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]. Defined with its request, in
// SetUserProfileFieldsRequest.cpp.
class SetUserProfileFieldsResponse : public Response {
 public:
  SetUserProfileFieldsResponse();
  SetUserProfileFieldsResponse(qint32 requestId, const ResponseError &error);

  static SetUserProfileFieldsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetUserProfileFieldsResponse &other) const = default;
};

}  // namespace client_server_protocol
