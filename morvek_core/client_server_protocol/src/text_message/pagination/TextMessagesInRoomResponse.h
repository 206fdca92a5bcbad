#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "AttachmentSet.h"
#include "TextMessageSet.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, Int64 m_parentMessageId, ByteArray m_textMessages,
//  ByteArray m_attachments, ByteArray m_commentCountByMessageId]: one page of messages, the
// attachments of its messages and the number of comments under each. No error item: it always
// holds no error, and a refused request is not answered by it.
class TextMessagesInRoomResponse : public Response {
 public:
  // The null response: ids 0, empty sets and map.
  TextMessagesInRoomResponse();
  TextMessagesInRoomResponse(qint32 requestId, qint64 roomId, qint64 parentMessageId,
                             const TextMessageSet &textMessages, const AttachmentSet &attachments,
                             const QMap<qint64, qint32> &commentCountByMessageId);

  // Null when any of the three collections does not decode.
  static TextMessagesInRoomResponse fromArgs(const ArgList &args);
  // The whole page: the message set is written without a size cut.
  ArgList toArgs() const override;
  // Shows the three collections by their entry counts.
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  qint64 parentMessageId() const { return m_parentMessageId; }
  const TextMessageSet &textMessages() const { return m_textMessages; }
  const AttachmentSet &attachments() const { return m_attachments; }
  const QMap<qint64, qint32> &commentCountByMessageId() const { return m_commentCountByMessageId; }

  bool operator==(const TextMessagesInRoomResponse &other) const = default;

 private:
  qint64 m_roomId = 0;
  qint64 m_parentMessageId = 0;
  TextMessageSet m_textMessages;
  AttachmentSet m_attachments;
  QMap<qint64, qint32> m_commentCountByMessageId;
};

}  // namespace client_server_protocol
