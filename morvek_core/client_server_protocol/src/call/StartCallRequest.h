#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "FlatSet.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64List m_calleeUserIds]: the caller calls users of a
// room. The callees are a set: the list read is sorted and stripped of duplicates.
class StartCallRequest : public Request {
 public:
  StartCallRequest();
  StartCallRequest(qint32 requestId, qint64 roomId, const FlatSet<qint64> &calleeUserIds);

  static StartCallRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const FlatSet<qint64> &calleeUserIds() const { return m_calleeUserIds; }

  bool operator==(const StartCallRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  FlatSet<qint64> m_calleeUserIds;
};

}  // namespace client_server_protocol
