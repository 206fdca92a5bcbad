/*
 * Adds a message type and its conversions to Response but no data, so two replies are compared by
 * their base state alone.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: answers SetRemoteControlEnabledRequest.
class SetRemoteControlEnabledResponse : public Response {
 public:
  // Leaves the request id and the error at the values Response gives them.
  SetRemoteControlEnabledResponse();
  SetRemoteControlEnabledResponse(qint32 requestId, const ResponseError &error);

  static SetRemoteControlEnabledResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const SetRemoteControlEnabledResponse &other) const = default;
};

}  // namespace client_server_protocol
