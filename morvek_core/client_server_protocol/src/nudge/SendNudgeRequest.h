#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "FlatSet.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64List m_userIds]: nudges users of a room. The users
// are a set: the list read is sorted and stripped of duplicates.
class SendNudgeRequest : public Request {
 public:
  SendNudgeRequest();
  SendNudgeRequest(qint32 requestId, qint64 roomId, const FlatSet<qint64> &userIds);

  static SendNudgeRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const FlatSet<qint64> &userIds() const { return m_userIds; }

  bool operator==(const SendNudgeRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  FlatSet<qint64> m_userIds;
};

}  // namespace client_server_protocol
