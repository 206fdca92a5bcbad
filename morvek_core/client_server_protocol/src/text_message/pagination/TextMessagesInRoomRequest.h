#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "core/Request.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_parentTextMessageId, Int64 m_boundaryTextMessageId,
//  Int32 m_maxTextMessagesLimit, Bool m_direction]: one page of a room's top-level messages
// (parent 0) or of the comments under one message, of at most the limit, counted from the
// boundary message (not part of the page) towards greater ids (Next) or smaller ones.
class TextMessagesInRoomRequest : public Request {
 public:
  // Travels as a Bool that is true for Next.
  enum class Direction : qint8 { Previous = 0, Next = 1 };

  // The null request: ids 0, limit 0, Previous.
  TextMessagesInRoomRequest();
  TextMessagesInRoomRequest(qint32 requestId, qint64 roomId, qint64 parentTextMessageId,
                            qint64 boundaryTextMessageId, qint32 maxTextMessagesLimit,
                            Direction direction);

  static TextMessagesInRoomRequest fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 parentTextMessageId() const { return m_parentTextMessageId; }
  qint64 boundaryTextMessageId() const { return m_boundaryTextMessageId; }
  qint32 maxTextMessagesLimit() const { return m_maxTextMessagesLimit; }
  Direction direction() const { return m_direction; }

  bool operator==(const TextMessagesInRoomRequest &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_parentTextMessageId = 0;
  qint64 m_boundaryTextMessageId = 0;
  qint32 m_maxTextMessagesLimit = 0;
  Direction m_direction = Direction::Previous;
};

}  // namespace client_server_protocol
