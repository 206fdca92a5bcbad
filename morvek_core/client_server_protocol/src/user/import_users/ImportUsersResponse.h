#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]. Sent once the import has run, also when single
// accounts failed.
class ImportUsersResponse : public Response {
 public:
  ImportUsersResponse();
  ImportUsersResponse(qint32 requestId, const ResponseError &error);

  static ImportUsersResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const ImportUsersResponse &other) const = default;
};

}  // namespace client_server_protocol
