/*
 * Declares the request and response pair that sets the issue type of one message, each with a way
 * to and from an ArgList. The response adds no fields: its constructors come from
 * RequestIdAndErrorResponse, which takes the response class itself and its message type as
 * template arguments.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "IssueType.h"
#include "core/Request.h"
#include "text_message/update/RequestIdAndErrorResponse.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_textMessageId, Int8 m_issueType]: sets the issue type of one message.
class SetIssueTypeRequest : public Request {
 public:
  // The null request: text message id -1.
  SetIssueTypeRequest();
  SetIssueTypeRequest(qint32 requestId, qint64 textMessageId, IssueType issueType);

  static SetIssueTypeRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }
  IssueType issueType() const { return m_issueType; }

  bool operator==(const SetIssueTypeRequest &other) const = default;

 private:
  qint64 m_textMessageId = -1;
  // The null request holds Task as well, so this value alone does not show that Task was asked
  // for.
  IssueType m_issueType = IssueType::Task;
};

// [Int32 m_requestId, ByteArray m_error]
class SetIssueTypeResponse
    : public RequestIdAndErrorResponse<SetIssueTypeResponse,
                                       NetworkMessageType::SetIssueTypeResponse> {
 public:
  using RequestIdAndErrorResponse::RequestIdAndErrorResponse;

  static SetIssueTypeResponse fromArgs(const ArgList &args);
  QString toString() const override;

  bool operator==(const SetIssueTypeResponse &other) const = default;
};

}  // namespace client_server_protocol
