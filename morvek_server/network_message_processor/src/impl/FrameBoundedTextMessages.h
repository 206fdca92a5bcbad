#pragma once

#include <QtGlobal>

#include "AttachmentSet.h"
#include "TextMessage.h"
#include "TextMessageSet.h"
#include "text_message/sync/TextMessagesResponse.h"

namespace network_message_processor_impl {

// The most messages a window or latest-messages answer carries, as the bundle's cap.
constexpr int kMaxTextMessagesPerAnswer = 1000;

// Collects messages, each with its attachments, in the order they are offered, while the forms
// of all of them stay within the byte limit of a text-message answer, so that the answer fits
// into one frame (a peer drops a larger one). The first message that does not fit closes the
// collection, so what was taken stays contiguous from where the offering started.
class FrameBoundedTextMessages {
 public:
  // The limit of TextMessagesResponse, which cuts its own set the same way.
  static constexpr qint64 kDefaultMaxByteCount =
      client_server_protocol::TextMessagesResponse::kMaxTextMessagesByteCount;

  explicit FrameBoundedTextMessages(qint64 maxByteCount = kDefaultMaxByteCount)
      : m_maxByteCount(maxByteCount) {}

  // False, taking nothing, once the message and its attachments would pass the limit; every
  // later offer is refused too.
  bool add(const TextMessage &textMessage, const AttachmentSet &attachments);

  bool isClosed() const { return m_isClosed; }
  qsizetype count() const { return m_textMessages.size(); }
  const TextMessageSet &textMessages() const { return m_textMessages; }
  const AttachmentSet &attachments() const { return m_attachments; }

 private:
  const qint64 m_maxByteCount;
  qint64 m_byteCount = 0;
  bool m_isClosed = false;
  TextMessageSet m_textMessages;
  AttachmentSet m_attachments;
};

}  // namespace network_message_processor_impl
