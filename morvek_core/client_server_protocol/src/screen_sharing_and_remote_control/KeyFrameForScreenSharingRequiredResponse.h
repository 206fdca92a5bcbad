/*
 * Declares the reply to a key frame request; it adds no fields to Response, so the defaulted
 * comparison rests wholly on the base class.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: answers KeyFrameForScreenSharingRequiredRequest.
class KeyFrameForScreenSharingRequiredResponse : public Response {
 public:
  // Built without a request id or an error, which stay as Response sets them.
  KeyFrameForScreenSharingRequiredResponse();
  KeyFrameForScreenSharingRequiredResponse(qint32 requestId, const ResponseError &error);

  static KeyFrameForScreenSharingRequiredResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const KeyFrameForScreenSharingRequiredResponse &other) const = default;
};

}  // namespace client_server_protocol
