#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId]: asks for the intercom summaries of the users who share a room with the
// requester.
class UserIntercomSummariesRequest : public Request {
 public:
  UserIntercomSummariesRequest();
  explicit UserIntercomSummariesRequest(qint32 requestId);

  static UserIntercomSummariesRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  bool operator==(const UserIntercomSummariesRequest &other) const = default;
};

}  // namespace client_server_protocol
