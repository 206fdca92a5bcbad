#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "text_message/update/RequestIdAndErrorResponse.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_textMessageId]. Also built with request id 0 and never sent, to
// ask the permission check whether an attachment's message may be deleted.
class DeleteTextMessageRequest : public Request {
 public:
  // The null request: request id 0, text message id -1.
  DeleteTextMessageRequest();
  DeleteTextMessageRequest(qint32 requestId, qint64 textMessageId);

  static DeleteTextMessageRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  // Without the request id.
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }

  bool operator==(const DeleteTextMessageRequest &other) const = default;

 private:
  qint64 m_textMessageId = -1;
};

// [Int32 m_requestId, ByteArray m_error]
class DeleteTextMessageResponse
    : public RequestIdAndErrorResponse<DeleteTextMessageResponse,
                                       NetworkMessageType::DeleteTextMessageResponse> {
 public:
  using RequestIdAndErrorResponse::RequestIdAndErrorResponse;

  static DeleteTextMessageResponse fromArgs(const ArgList &args);
  QString toString() const override;

  bool operator==(const DeleteTextMessageResponse &other) const = default;
};

}  // namespace client_server_protocol
