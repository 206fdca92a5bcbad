/*
 * Declares a response that adds no fields to Response; its message type and the typed fromArgs are
 * what set it apart.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: answers SetVoIPDeviceTokenRequest.
class SetVoIPDeviceTokenResponse : public Response {
 public:
  SetVoIPDeviceTokenResponse();
  SetVoIPDeviceTokenResponse(qint32 requestId, const ResponseError &error);

  static SetVoIPDeviceTokenResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // With no members of its own, this compares only the Response base.
  bool operator==(const SetVoIPDeviceTokenResponse &other) const = default;
};

}  // namespace client_server_protocol
