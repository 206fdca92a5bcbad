#include "impl/FrameBoundedTextMessages.h"

#include "attachment/create/AttachmentCreatedEvent.h"
#include "text_message/create/TextMessageCreatedEvent.h"

namespace network_message_processor_impl {

namespace {

// An element of a set travels as one ByteArray item holding its one-entity form, the item that
// the created events carry first. The message event adds an empty ByteArray item: a tag byte and
// a 32-bit length.
constexpr qint64 kEmptyItemByteCount = 5;

qint64 itemByteCount(const TextMessage &textMessage) {
  return client_server_protocol::TextMessageCreatedEvent(textMessage)
             .toArgs()
             .toByteArray()
             .size() -
         kEmptyItemByteCount;
}

qint64 itemByteCount(const Attachment &attachment) {
  return client_server_protocol::AttachmentCreatedEvent(attachment).toArgs().toByteArray().size();
}

}  // namespace

bool FrameBoundedTextMessages::add(const TextMessage &textMessage,
                                   const AttachmentSet &attachments) {
  if (m_isClosed) {
    return false;
  }
  qint64 byteCount = itemByteCount(textMessage);
  for (const Attachment &attachment : attachments) {
    byteCount += itemByteCount(attachment);
  }
  if (m_byteCount + byteCount > m_maxByteCount) {
    m_isClosed = true;
    return false;
  }
  m_byteCount += byteCount;
  m_textMessages.insert(textMessage);
  m_attachments.insert(attachments);
  return true;
}

}  // namespace network_message_processor_impl
