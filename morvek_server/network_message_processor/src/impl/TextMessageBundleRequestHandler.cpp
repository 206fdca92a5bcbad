/*
 * Gathers messages from several rooms into one answer, starting in each room at the minimum id the
 * client names for it. The handler walks the rooms and a helper walks the messages of one room,
 * both filling the same FrameBoundedTextMessages. That shared collector carries the message count
 * and the closed state from room to room, so the limits hold for the whole answer and not per
 * room.
 */
#include "impl/TextMessageBundleRequestHandler.h"

#include <QDebug>

#include "AttachmentEngine.h"
#include "DiscussionChart.h"
#include "Engine.h"
#include "ItemLogLimit.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/FrameBoundedTextMessages.h"
#include "text_message/sync/TextMessageBundleResponse.h"

namespace network_message_processor_impl {

using namespace client_server_protocol;

Response *TextMessageBundleRequestHandler::handle() {
  const FlatSet<qint64> ownRoomIds =
      m_server->engine()->userToRoomRelationEngine()->roomIdsByUserId(m_userId);
  FrameBoundedTextMessages collected;
  const QMap<qint64, qint64> &minTextMessageIdByRoomId = m_request.roomIdToMinTextMessageIdMap();
  // QMap iterates by ascending key, so rooms with lower ids are served first and later rooms may
  // get nothing once the answer is full.
  for (auto it = minTextMessageIdByRoomId.cbegin(); it != minTextMessageIdByRoomId.cend(); ++it) {
    if (collected.count() >= kMaxTextMessagesPerAnswer || collected.isClosed()) {
      break;
    }
    if (!ownRoomIds.contains(it.key())) {
      if (ItemLogLimit::admits()) {
        qWarning() << "Attempt to retrieve TextMessage-s from not own room:" << it.key();
      }
      // A foreign room is skipped without failing the request, so the client's own rooms are still
      // answered.
      continue;
    }
    textMessagesWithTheirAttachments(it.key(), it.value(), &collected);
  }
  return new TextMessageBundleResponse(m_request.requestId(), collected.textMessages(),
                                       collected.attachments());
}

void TextMessageBundleRequestHandler::textMessagesWithTheirAttachments(
    qint64 roomId, qint64 minTextMessageId, FrameBoundedTextMessages *collected) const {
  Engine *engine = m_server->engine();
  TextMessageEngine *textMessageEngine = engine->textMessageEngine();
  const DiscussionChart chart = textMessageEngine->textMessageTreeByRoomId(roomId);
  const DiscussionChart::CreatedUtcMillisByTextMessageId &roomTextMessages =
      chart.createdUtcMillisByTextMessageId();
  // The minimum itself is included and need not exist: with ids 3, 8 and 12 and a minimum of 5 the
  // walk starts at 8.
  for (auto it = roomTextMessages.lowerBound(minTextMessageId); it != roomTextMessages.cend();
       ++it) {
    if (collected->count() >= kMaxTextMessagesPerAnswer) {
      return;
    }
    const TextMessage textMessage = textMessageEngine->textMessageByTextMessageId(it.key());
    // An id that is in the chart but not in the engine ends this room only; the caller goes on
    // with the next room.
    if (textMessage.isNull()) {
      qCritical() << textMessageNotFoundText(it.key());
      return;
    }
    // A refused message ends the room here, and handle checks isClosed before it starts another.
    if (!collected->add(textMessage,
                        engine->attachmentEngine()->attachmentsByTextMessageId(it.key()))) {
      return;
    }
  }
}

}  // namespace network_message_processor_impl
