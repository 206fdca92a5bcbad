/*
 * Answers with the newest messages of a room after a given message id, together with their
 * attachments. The count is capped by the client's limit and the server's own, whichever is
 * smaller, and then by what the answer can hold.
 */
#include "impl/LatestTextMessagesInRoomRequestHandler.h"

#include <QList>
#include <algorithm>

#include "AttachmentEngine.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "impl/FrameBoundedTextMessages.h"
#include "text_message/sync/LatestTextMessagesInRoomResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *LatestTextMessagesInRoomRequestHandler::handle() {
  Engine *engine = m_server->engine();
  const TextMessageSet latest = engine->textMessageEngine()->textMessagesByRoomIdAfterTextMessageId(
      m_request.roomId(), m_request.greaterThanTextMessageId(),
      std::min(m_request.maxTextMessagesLimit(), kMaxTextMessagesPerAnswer));
  // Newest first, as the engine chose them; a cut drops the oldest.
  QList<TextMessage> newestFirst = latest.textMessages();
  std::reverse(newestFirst.begin(), newestFirst.end());
  FrameBoundedTextMessages kept;
  // Stops at the first message refused instead of trying smaller ones, so the answer has no gap.
  // If 15, 14 and 13 are kept and 12 is refused, 11 is not tried.
  for (const TextMessage &textMessage : newestFirst) {
    if (!kept.add(textMessage, engine->attachmentEngine()->attachmentsByTextMessageId(
                                   textMessage.textMessageId()))) {
      break;
    }
  }
  return new LatestTextMessagesInRoomResponse(m_request.requestId(), m_request.roomId(),
                                              kept.textMessages(), kept.attachments());
}

}  // namespace network_message_processor_impl
