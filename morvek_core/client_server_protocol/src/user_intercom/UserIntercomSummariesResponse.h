#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "UserIntercomSummary.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, then five items per summary (user id and four Int64Lists of rooms)]: the
// summaries of the users who share a room with the requester, in list order. No error item.
class UserIntercomSummariesResponse : public Response {
 public:
  UserIntercomSummariesResponse();
  UserIntercomSummariesResponse(qint32 requestId,
                                const QList<UserIntercomSummary> &userIntercomSummaries);

  // A group cut short, or any item of another type, fails the whole response.
  static UserIntercomSummariesResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QList<UserIntercomSummary> &userIntercomSummaries() const {
    return m_userIntercomSummaries;
  }

  bool operator==(const UserIntercomSummariesResponse &other) const = default;

 private:
  QList<UserIntercomSummary> m_userIntercomSummaries;
};

}  // namespace client_server_protocol
