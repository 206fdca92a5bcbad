/*
 * Declares the request that gives one message a priority and the response that answers it. The
 * request owns its two values and has no setters, so a different priority means building a new
 * request. The response is only a request id and an error, both held by its base.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "TextMessagePriority.h"
#include "core/Request.h"
#include "text_message/update/RequestIdAndErrorResponse.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_textMessageId, Int8 m_textMessagePriority]: sets the priority of one
// message.
class SetTextMessagePriorityRequest : public Request {
 public:
  // The null request: text message id -1.
  SetTextMessagePriorityRequest();
  SetTextMessagePriorityRequest(qint32 requestId, qint64 textMessageId,
                                TextMessagePriority textMessagePriority);

  static SetTextMessagePriorityRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }
  TextMessagePriority textMessagePriority() const { return m_textMessagePriority; }

  // The defaulted comparison takes in the Request base as well as the two fields below; a field
  // added later is compared without a change here.
  bool operator==(const SetTextMessagePriorityRequest &other) const = default;

 private:
  qint64 m_textMessageId = -1;
  // Normal is also what the null request holds, so it is no sign that a priority was read.
  TextMessagePriority m_textMessagePriority = TextMessagePriority::Normal;
};

// [Int32 m_requestId, ByteArray m_error]
class SetTextMessagePriorityResponse
    : public RequestIdAndErrorResponse<SetTextMessagePriorityResponse,
                                       NetworkMessageType::SetTextMessagePriorityResponse> {
 public:
  using RequestIdAndErrorResponse::RequestIdAndErrorResponse;

  static SetTextMessagePriorityResponse fromArgs(const ArgList &args);
  QString toString() const override;

  bool operator==(const SetTextMessagePriorityResponse &other) const = default;
};

}  // namespace client_server_protocol
