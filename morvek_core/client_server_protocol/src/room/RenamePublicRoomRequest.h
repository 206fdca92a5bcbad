#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, String m_roomName]: gives a public room a new name.
class RenamePublicRoomRequest : public Request {
 public:
  RenamePublicRoomRequest();
  RenamePublicRoomRequest(qint32 requestId, qint64 roomId, const QString &roomName);

  static RenamePublicRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const QString &roomName() const { return m_roomName; }

  bool operator==(const RenamePublicRoomRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  QString m_roomName;
};

}  // namespace client_server_protocol
