/*
 * Declares the request by which a user reacts to one message, and its response. The reaction is
 * held as text, not as a number from a fixed set, so this type puts no limit on which reactions
 * exist. The response carries nothing but the request id and the error.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"
#include "text_message/update/RequestIdAndErrorResponse.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_textMessageId, String m_reactionUnicodeText]: sets the requesting
// user's reaction (an emoji) to one message.
class SetTextMessageUserReactionRequest : public Request {
 public:
  // The null request: text message id -1.
  SetTextMessageUserReactionRequest();
  SetTextMessageUserReactionRequest(qint32 requestId, qint64 textMessageId,
                                    const QString &reactionUnicodeText);

  static SetTextMessageUserReactionRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }
  // The reference points into this request, so copy the text before the request goes away, for
  // instance when it is a temporary returned by fromArgs.
  const QString &reactionUnicodeText() const { return m_reactionUnicodeText; }

  // Qt treats a null and an empty QString as equal, so requests that differ only in that compare
  // equal.
  bool operator==(const SetTextMessageUserReactionRequest &other) const = default;

 private:
  qint64 m_textMessageId = -1;
  QString m_reactionUnicodeText;
};

// [Int32 m_requestId, ByteArray m_error]
class SetTextMessageUserReactionResponse
    : public RequestIdAndErrorResponse<SetTextMessageUserReactionResponse,
                                       NetworkMessageType::SetTextMessageUserReactionResponse> {
 public:
  using RequestIdAndErrorResponse::RequestIdAndErrorResponse;

  static SetTextMessageUserReactionResponse fromArgs(const ArgList &args);
  QString toString() const override;

  bool operator==(const SetTextMessageUserReactionResponse &other) const = default;
};

}  // namespace client_server_protocol
