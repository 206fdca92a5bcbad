/*
 * Serves one page of a discussion, after or before a boundary message, with attachments and reply
 * counts. The engine supplies a window limited by count, which is then cut again by what
 * FrameBoundedTextMessages accepts. Reply counts are worked out last, for the messages that
 * survived the cut.
 */
#include "impl/TextMessagesInRoomRequestHandler.h"

#include <QList>
#include <QMap>
#include <algorithm>

#include "AttachmentEngine.h"
#include "DiscussionChart.h"
#include "Engine.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "impl/FrameBoundedTextMessages.h"
#include "text_message/pagination/TextMessagesInRoomResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *TextMessagesInRoomRequestHandler::handle() {
  Engine *engine = m_server->engine();
  TextMessageEngine *textMessageEngine = engine->textMessageEngine();
  // The client may ask for fewer messages than the server's maximum but cannot raise it.
  const int limit = std::min(m_request.maxTextMessagesLimit(), kMaxTextMessagesPerAnswer);
  const bool isNext = m_request.direction() == TextMessagesInRoomRequest::Direction::Next;
  const TextMessageSet window = isNext ? textMessageEngine->discussionTextMessagesAfter(
                                             m_request.roomId(), m_request.parentTextMessageId(),
                                             m_request.boundaryTextMessageId(), limit)
                                       : textMessageEngine->discussionTextMessagesBefore(
                                             m_request.roomId(), m_request.parentTextMessageId(),
                                             m_request.boundaryTextMessageId(), limit);
  // Outward from the boundary, so that a cut keeps the messages next to it.
  QList<TextMessage> fromBoundary = window.textMessages();
  // A window before boundary 50 that holds 47, 48, 49 is turned into 49, 48, 47; if only two fit,
  // 49 and 48 stay. Without the reversal the cut would leave a gap next to the boundary.
  if (!isNext) {
    std::reverse(fromBoundary.begin(), fromBoundary.end());
  }
  FrameBoundedTextMessages kept;
  for (const TextMessage &textMessage : fromBoundary) {
    // The loop stops at the first refusal and tries no later message, so the kept messages form an
    // unbroken run from the boundary.
    if (!kept.add(textMessage, engine->attachmentEngine()->attachmentsByTextMessageId(
                                   textMessage.textMessageId()))) {
      break;
    }
  }
  // The chart is taken for the room and not for the window, so replies outside this page count
  // too.
  const DiscussionChart chart = textMessageEngine->textMessageTreeByRoomId(m_request.roomId());
  QMap<qint64, qint32> replyCountByTextMessageId;
  for (const TextMessage &textMessage : kept.textMessages()) {
    // A message without replies still gets an entry, as long as the chart yields an empty set for
    // it.
    replyCountByTextMessageId.insert(
        textMessage.textMessageId(),
        static_cast<qint32>(chart.replyIdsOf(textMessage.textMessageId()).size()));
  }
  return new TextMessagesInRoomResponse(m_request.requestId(), m_request.roomId(),
                                        m_request.parentTextMessageId(), kept.textMessages(),
                                        kept.attachments(), replyCountByTextMessageId);
}

}  // namespace network_message_processor_impl
