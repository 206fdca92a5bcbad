#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64List m_userIds]. The ids keep the order they came in.
class UsersByUserIdsRequest : public Request {
 public:
  UsersByUserIdsRequest();
  UsersByUserIdsRequest(qint32 requestId, const QList<qint64> &userIds);

  static UsersByUserIdsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QList<qint64> &userIds() const { return m_userIds; }

  bool operator==(const UsersByUserIdsRequest &other) const = default;

 private:
  QList<qint64> m_userIds;
};

}  // namespace client_server_protocol
