// The read-state operations of the text message engine: who read which message, and when.

#include <QDebug>

#include "EngineImpl.h"
#include "ItemLogLimit.h"
#include "FlatSet.h"
#include "LocalDataItemEngine.h"
#include "LookUpFailureTexts.h"
#include "StorageCache.h"
#include "TextMessageDao.h"
#include "TextMessagesMarkedAsReadEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserToRoomRelationEngine.h"
#include "UtcClock.h"
#include "impl/TextMessageEngineImpl.h"

namespace engine_impl {

// Walks the requested ids and the stored messages side by side. A message that is missing, or that
// lies in a room the reader does not belong to, is skipped without stopping the rest. Accepted
// ones are written one by one, and a single event then carries all the new and old versions.
void TextMessageEngineImpl::setTextMessageReadTimestamps(
    qint64 readerUserId, const QMap<qint64, qint64> &readTimestampByTextMessageId) {
  const FlatSet<qint64> readerRoomIds =
      m_engine->userToRoomRelationEngine()->roomIdsByUserId(readerUserId);
  TextMessageSet changedTextMessages;
  TextMessageSet oldTextMessages;
  // One batched read; both the map and the set ascend by id.
  const TextMessageSet stored =
      dao()->selectTextMessagesByTextMessageIds(readTimestampByTextMessageId.keys());
  auto next = stored.begin();
  for (auto it = readTimestampByTextMessageId.cbegin(); it != readTimestampByTextMessageId.cend();
       ++it) {
    // Neither side is rewound, which works only while both ascend. With requested ids 3, 5, 9 and
    // stored ids 3, 9, the step for 5 stops at 9, reports 5 as not found, and 9 still matches on
    // the following step.
    while (next != stored.end() && next->textMessageId() < it.key()) {
      ++next;
    }
    if (next == stored.end() || next->textMessageId() != it.key()) {
      // The limit governs only the log line; the message is skipped either way.
      if (ItemLogLimit::admits()) {
        qCritical() << textMessageNotFoundText(it.key());
      }
      continue;
    }
    const TextMessage &textMessage = *next;
    if (!readerRoomIds.contains(textMessage.roomId())) {
      if (ItemLogLimit::admits()) {
        qCritical() << "Cannot set read timestamp because the reader is not related to the room "
                       "in which the text message is located.";
      }
      continue;
    }
    const qint64 now = currentUtcMillis();
    // Caps the caller's time at the present and turns anything below 1 into 0. With now at 1000, a
    // given 5000 is stored as 1000 and a given -7 as 0.
    qint64 readUtcMillis = qMin(it.value(), now);
    if (readUtcMillis < 1) {
      readUtcMillis = 0;
    }
    // Edits a copy, because the untouched message is still needed for the old set of the event.
    TextMessage changed = textMessage;
    changed.mutableProperties().mutableTextMessageReadTimestamps().setReadTimestamp(readerUserId,
                                                                                    readUtcMillis);
    changed.setLastModifiedUtcMillis(now);
    dao()->updateTextMessage(changed);
    changedTextMessages.insert(changed);
    oldTextMessages.insert(textMessage);
  }
  // When nothing was accepted, no event goes out.
  if (changedTextMessages.isEmpty()) {
    return;
  }
  const TextMessagesUpdatedEngineEvent event(changedTextMessages, oldTextMessages);
  emit engineEvent(event);
}

void TextMessageEngineImpl::markTextMessagesAsRead(const QList<qint64> &textMessageIds,
                                                   qint64 readerUserId) {
  // One clock reading serves both the message rows and the local data items, so the two agree on
  // the read time.
  const qint64 now = currentUtcMillis();
  dao()->markTextMessagesAsRead(textMessageIds, readerUserId, now);
  m_engine->localDataItemEngine()->createTextMessagesReadTimestampsItems(textMessageIds, now);
  const TextMessagesMarkedAsReadEngineEvent event(readerUserId);
  emit engineEvent(event);
}

void TextMessageEngineImpl::markRoomTextMessagesAsRead(qint64 roomId, qint64 readerUserId) {
  const qint64 now = currentUtcMillis();
  // The ids returned by this call, not a list from the caller, decide which local data items are
  // created.
  const FlatSet<qint64> markedIds = dao()->markRoomTextMessagesAsRead(roomId, readerUserId, now);
  m_engine->localDataItemEngine()->createTextMessagesReadTimestampsItems(markedIds.list(), now);
  const TextMessagesMarkedAsReadEngineEvent event(readerUserId);
  emit engineEvent(event);
}

}  // namespace engine_impl
