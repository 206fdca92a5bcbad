#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "FlatSet.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64List m_listenInRoomIds, Int64List m_talkToRoomIds,
//  Int64List m_watchVideoInRoomIds, Int64List m_streamVideoToRoomIds]: the rooms the requesting
// session listens in on, talks to, watches camera video in and streams camera video to. Each
// list read becomes a set.
class SetUserIntercomSummaryRequest : public Request {
 public:
  SetUserIntercomSummaryRequest();
  SetUserIntercomSummaryRequest(qint32 requestId, const FlatSet<qint64> &listenInRoomIds,
                                const FlatSet<qint64> &talkToRoomIds,
                                const FlatSet<qint64> &watchVideoInRoomIds,
                                const FlatSet<qint64> &streamVideoToRoomIds);

  static SetUserIntercomSummaryRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const FlatSet<qint64> &listenInRoomIds() const { return m_listenInRoomIds; }
  const FlatSet<qint64> &talkToRoomIds() const { return m_talkToRoomIds; }
  const FlatSet<qint64> &watchVideoInRoomIds() const { return m_watchVideoInRoomIds; }
  const FlatSet<qint64> &streamVideoToRoomIds() const { return m_streamVideoToRoomIds; }

  bool operator==(const SetUserIntercomSummaryRequest &other) const = default;

 private:
  FlatSet<qint64> m_listenInRoomIds;
  FlatSet<qint64> m_talkToRoomIds;
  FlatSet<qint64> m_watchVideoInRoomIds;
  FlatSet<qint64> m_streamVideoToRoomIds;
};

}  // namespace client_server_protocol
