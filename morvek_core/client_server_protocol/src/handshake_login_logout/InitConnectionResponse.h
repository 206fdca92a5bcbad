#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int8 m_status]; no error item, so a refusal reaches the client as
// status UnknownError.
class InitConnectionResponse : public Response {
 public:
  enum class Status : qint8 {
    Success = 0,
    NoSuchUserSessionError = 1,
    UnknownError = 3,
  };

  InitConnectionResponse();
  InitConnectionResponse(qint32 requestId, Status status);
  // The refusal: status UnknownError.
  InitConnectionResponse(qint32 requestId, const ResponseError &error);

  static InitConnectionResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  Status status() const { return m_status; }

  bool operator==(const InitConnectionResponse &other) const = default;

 private:
  Status m_status = Status::UnknownError;
};

}  // namespace client_server_protocol
