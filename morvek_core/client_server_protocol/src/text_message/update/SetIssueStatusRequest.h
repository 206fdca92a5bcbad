/*
 * Declares the request that sets an issue status and the response that reports the outcome as an
 * error value. Both are read through a static fromArgs, which returns an object even for a wrong
 * list.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "IssueStatus.h"
#include "core/Request.h"
#include "text_message/update/RequestIdAndErrorResponse.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_textMessageId, Int8 m_issueStatus]: sets the issue status of one
// message.
class SetIssueStatusRequest : public Request {
 public:
  // The null request: text message id -1.
  SetIssueStatusRequest();
  SetIssueStatusRequest(qint32 requestId, qint64 textMessageId, IssueStatus issueStatus);

  // A wrong list gives the null request, so the caller has to tell that result apart before using
  // its fields.
  static SetIssueStatusRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }
  IssueStatus issueStatus() const { return m_issueStatus; }

  // Compares the Request part first, then the members in their order below; a new member joins in
  // without a change here.
  bool operator==(const SetIssueStatusRequest &other) const = default;

 private:
  qint64 m_textMessageId = -1;
  // A null request also reports Backlog, so the status alone does not tell it from a real one.
  IssueStatus m_issueStatus = IssueStatus::Backlog;
};

// [Int32 m_requestId, ByteArray m_error]
class SetIssueStatusResponse
    : public RequestIdAndErrorResponse<SetIssueStatusResponse,
                                       NetworkMessageType::SetIssueStatusResponse> {
 public:
  using RequestIdAndErrorResponse::RequestIdAndErrorResponse;

  static SetIssueStatusResponse fromArgs(const ArgList &args);
  QString toString() const override;

  bool operator==(const SetIssueStatusResponse &other) const = default;
};

}  // namespace client_server_protocol
