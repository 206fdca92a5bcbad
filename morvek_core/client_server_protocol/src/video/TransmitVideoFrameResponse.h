#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId]: the plain frame was passed on. No error item, no data.
class TransmitVideoFrameResponse : public Response {
 public:
  TransmitVideoFrameResponse();
  explicit TransmitVideoFrameResponse(qint32 requestId);

  static TransmitVideoFrameResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const TransmitVideoFrameResponse &other) const = default;
};

}  // namespace client_server_protocol
