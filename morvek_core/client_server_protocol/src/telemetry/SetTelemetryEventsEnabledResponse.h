/*
 * Declares a response that adds no field to its base and differs from others of this shape by its
 * message type.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: answers SetTelemetryEventsEnabledRequest.
class SetTelemetryEventsEnabledResponse : public Response {
 public:
  SetTelemetryEventsEnabledResponse();
  SetTelemetryEventsEnabledResponse(qint32 requestId, const ResponseError &error);

  static SetTelemetryEventsEnabledResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  // Covers just the Response base, as there are no members here to compare.
  bool operator==(const SetTelemetryEventsEnabledResponse &other) const = default;
};

}  // namespace client_server_protocol
