#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomIdToBeCloned, String m_clonedRoomName]: copies a public room
// under a new name.
class ClonePublicRoomRequest : public Request {
 public:
  ClonePublicRoomRequest();
  ClonePublicRoomRequest(qint32 requestId, qint64 roomIdToBeCloned, const QString &clonedRoomName);

  static ClonePublicRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomIdToBeCloned() const { return m_roomIdToBeCloned; }
  const QString &clonedRoomName() const { return m_clonedRoomName; }

  bool operator==(const ClonePublicRoomRequest &other) const = default;

 private:
  qint64 m_roomIdToBeCloned = 0;
  QString m_clonedRoomName;
};

}  // namespace client_server_protocol
