#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "FlatSet.h"
#include "core/Request.h"
#include "text_message/update/RequestIdAndErrorResponse.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_textMessageId, Int64List m_issueAssigneesUserIds]: sets the users
// assigned to the issue of one message. The ids are held, and written back, ascending without
// duplicates, whatever order they arrived in.
class SetIssueAssigneesRequest : public Request {
 public:
  // The null request: text message id -1, no assignees.
  SetIssueAssigneesRequest();
  SetIssueAssigneesRequest(qint32 requestId, qint64 textMessageId,
                           const FlatSet<qint64> &issueAssigneesUserIds);

  static SetIssueAssigneesRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 textMessageId() const { return m_textMessageId; }
  const FlatSet<qint64> &issueAssigneesUserIds() const { return m_issueAssigneesUserIds; }

  bool operator==(const SetIssueAssigneesRequest &other) const = default;

 private:
  qint64 m_textMessageId = -1;
  FlatSet<qint64> m_issueAssigneesUserIds;
};

// [Int32 m_requestId, ByteArray m_error]
class SetIssueAssigneesResponse
    : public RequestIdAndErrorResponse<SetIssueAssigneesResponse,
                                       NetworkMessageType::SetIssueAssigneesResponse> {
 public:
  using RequestIdAndErrorResponse::RequestIdAndErrorResponse;

  static SetIssueAssigneesResponse fromArgs(const ArgList &args);
  QString toString() const override;

  bool operator==(const SetIssueAssigneesResponse &other) const = default;
};

}  // namespace client_server_protocol
