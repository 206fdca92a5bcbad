/*
 * Declares an answer that adds no data to its base class, so its outcome is held in the error
 * alone.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: answers DeleteServerCrashReportsRequest.
class DeleteServerCrashReportsResponse : public Response {
 public:
  DeleteServerCrashReportsResponse();
  // Success and failure share this constructor; the error passed in tells them apart.
  DeleteServerCrashReportsResponse(qint32 requestId, const ResponseError &error);

  static DeleteServerCrashReportsResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const DeleteServerCrashReportsResponse &other) const = default;
};

}  // namespace client_server_protocol
