#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Response.h"
#include "core/ResponseError.h"

namespace client_server_protocol {

// [Int32 m_requestId, ByteArray m_error]: sent before the history is cleared, so it reports only
// that the request was taken.
class ClearChatHistoryResponse : public Response {
 public:
  ClearChatHistoryResponse();
  ClearChatHistoryResponse(qint32 requestId, const ResponseError &error);

  static ClearChatHistoryResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const ClearChatHistoryResponse &other) const = default;
};

}  // namespace client_server_protocol
