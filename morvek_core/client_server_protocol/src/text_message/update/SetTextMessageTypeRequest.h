/*
 * Declares the request that changes the type of one message, with its response. Both are plain
 * values that can be compared and printed, and fromArgs is the way from received arguments to
 * either of them. The response inherits its constructors, so it is built from the same parameters
 * as its base.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "TextMessageType.h"
#include "core/Request.h"
#include "text_message/update/RequestIdAndErrorResponse.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_textMessageId, Int16 m_textMessageType]: sets the type of one
// message.
class SetTextMessageTypeRequest : public Request {
 public:
  // The null request: text message id -1.
  SetTextMessageTypeRequest();
  SetTextMessageTypeRequest(qint32 requestId, qint64 textMessageId,
                            TextMessageType textMessageType);

  static SetTextMessageTypeRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }
  TextMessageType textMessageType() const { return m_textMessageType; }

  // Compares the Request base first, then the fields in the order they are declared.
  bool operator==(const SetTextMessageTypeRequest &other) const = default;

 private:
  qint64 m_textMessageId = -1;
  // Keeps the member defined in the null request, whose constructor sets only the message type;
  // Regular there does not mean that Regular was asked for.
  TextMessageType m_textMessageType = TextMessageType::Regular;
};

// [Int32 m_requestId, ByteArray m_error]
class SetTextMessageTypeResponse
    : public RequestIdAndErrorResponse<SetTextMessageTypeResponse,
                                       NetworkMessageType::SetTextMessageTypeResponse> {
 public:
  using RequestIdAndErrorResponse::RequestIdAndErrorResponse;

  static SetTextMessageTypeResponse fromArgs(const ArgList &args);
  QString toString() const override;

  bool operator==(const SetTextMessageTypeResponse &other) const = default;
};

}  // namespace client_server_protocol
