#pragma once

#include <QString>
#include <QtGlobal>

#include "ArgList.h"
#include "AttachmentSet.h"
#include "TextMessageSet.h"
#include "core/Response.h"

namespace client_server_protocol {

// [Int32 m_requestId, Int64 m_roomId, ByteArray m_textMessages, ByteArray (always empty),
//  ByteArray m_attachments]; no error item. Item 3 is skipped on reading, whatever its type.
class LatestTextMessagesInRoomResponse : public Response {
 public:
  LatestTextMessagesInRoomResponse();
  LatestTextMessagesInRoomResponse(qint32 requestId, qint64 roomId,
                                   const TextMessageSet &textMessages,
                                   const AttachmentSet &attachments);

  static LatestTextMessagesInRoomResponse fromArgs(const ArgList &args);
  ArgList toArgs() const override;
  QString toString() const override;

  qint64 roomId() const { return m_roomId; }
  const TextMessageSet &textMessages() const { return m_textMessages; }
  const AttachmentSet &attachments() const { return m_attachments; }

  bool operator==(const LatestTextMessagesInRoomResponse &other) const = default;

 private:
  qint64 m_roomId = 0;
  TextMessageSet m_textMessages;
  AttachmentSet m_attachments;
};

}  // namespace client_server_protocol
