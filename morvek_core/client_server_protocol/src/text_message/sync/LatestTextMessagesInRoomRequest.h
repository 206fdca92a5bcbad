#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_greaterThanTextMessageId,
//  Int32 m_maxTextMessagesLimit]: the newest messages of a room above an id, with their
// attachments.
class LatestTextMessagesInRoomRequest : public Request {
 public:
  LatestTextMessagesInRoomRequest();
  LatestTextMessagesInRoomRequest(qint32 requestId, qint64 roomId, qint64 greaterThanTextMessageId,
                                  qint32 maxTextMessagesLimit);

  static LatestTextMessagesInRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 greaterThanTextMessageId() const { return m_greaterThanTextMessageId; }
  qint32 maxTextMessagesLimit() const { return m_maxTextMessagesLimit; }

  bool operator==(const LatestTextMessagesInRoomRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_greaterThanTextMessageId = 0;
  qint32 m_maxTextMessagesLimit = 0;
};

}  // namespace client_server_protocol
