#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64List m_roomIds]: asks for rooms by id, in the client's order; the
// list may be empty.
class RoomsByRoomIdsRequest : public Request {
 public:
  RoomsByRoomIdsRequest();
  RoomsByRoomIdsRequest(qint32 requestId, const QList<qint64> &roomIds);

  static RoomsByRoomIdsRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  const QList<qint64> &roomIds() const { return m_roomIds; }

  bool operator==(const RoomsByRoomIdsRequest &other) const = default;

 private:
  QList<qint64> m_roomIds;
};

}  // namespace client_server_protocol
