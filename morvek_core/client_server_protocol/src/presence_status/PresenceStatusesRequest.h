#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64List m_userIds]; the list may be missing (empty: every user the
// requester may see). The ids are held ascending, each once, whether read or given: the
// server merges them with its own ascending list in one pass.
class PresenceStatusesRequest : public Request {
 public:
  PresenceStatusesRequest();
  PresenceStatusesRequest(qint32 requestId, const QList<qint64> &userIds);

  static PresenceStatusesRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QList<qint64> &userIds() const { return m_userIds; }

  bool operator==(const PresenceStatusesRequest &other) const = default;

 private:
  QList<qint64> m_userIds;
};

}  // namespace client_server_protocol
