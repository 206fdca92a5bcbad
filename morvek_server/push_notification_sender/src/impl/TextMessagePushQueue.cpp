/*
 * Delays text-message pushes and drops those that reading or deletion has made pointless. enqueue
 * files an entry in two containers: a map ordered by due time, which the tick empties from the
 * front, and a hash from message id to iterators into that map, which the engine events use. Both
 * must change together, because an iterator left in the hash after its map entry is erased would
 * dangle.
 */
#include "impl/TextMessagePushQueue.h"

#include "Engine.h"
#include "EngineEvent.h"
#include "GreenTimer.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "MonotonicClock.h"
#include "impl/PushNotificationClient.h"

namespace push_notification_sender_impl {

TextMessagePushQueue::TextMessagePushQueue(Engine *engine,
                                           PushNotificationClient *pushNotificationClient,
                                           QObject *parent)
    : QObject(parent), m_pushNotificationClient(pushNotificationClient) {
  connect(engine, &Engine::engineEvent, this, &TextMessagePushQueue::onEngineEvent);
  m_timer = new GreenTimer(this);
  connect(m_timer, &GreenTimer::timeout, this, &TextMessagePushQueue::sendPendingNotifications);
  m_timer->setInterval(kDefaultTickIntervalMillis);
  m_timer->start();
}

void TextMessagePushQueue::setTickIntervalMillis(qint64 intervalMillis) {
  m_timer->start(intervalMillis);
}

void TextMessagePushQueue::enqueue(const TextMessagePushPayload &payload,
                                   const PushNotificationTarget &target) {
  const qint64 dueMillis = currentMonotonicMillis() + m_delayMillis;
  // lower_bound gives the first entry due at the same time or later, and the hint puts the new one
  // right before it. Queued at 1000 with a delay of 5000, an entry gets the key 6000. The search
  // is needed because a shortened delay can make a later entry due earlier.
  const auto entry = m_entries.emplace_hint(m_entries.lower_bound(dueMillis), dueMillis,
                                            Entry{payload, target});
  m_entriesByTextMessageId[payload.textMessageId()].append(entry);
}

void TextMessagePushQueue::forget(Entries::iterator entry) {
  // The message id is read through the iterator, so the map entry has to be erased last.
  const auto found = m_entriesByTextMessageId.find(entry->second.payload.textMessageId());
  if (found != m_entriesByTextMessageId.end()) {
    found->removeOne(entry);
    if (found->isEmpty()) {
      m_entriesByTextMessageId.erase(found);
    }
  }
  m_entries.erase(entry);
}

void TextMessagePushQueue::sendPendingNotifications() {
  // The clock is read once, so an entry that falls due during the loop waits for the next tick.
  // One due at 6000 stays at 5999 and goes at 6000.
  const qint64 nowMillis = currentMonotonicMillis();
  while (!m_entries.empty() && m_entries.begin()->first <= nowMillis) {
    // Out of the queue before it goes, so nothing the delivery sets off can meet it again.
    const Entry entry = m_entries.begin()->second;
    forget(m_entries.begin());
    m_pushNotificationClient->sendTextMessagePush(entry.payload, entry.target);
  }
}

template <typename Predicate>
void TextMessagePushQueue::removeEntriesOf(qint64 textMessageId, Predicate isRemoved) {
  const auto found = m_entriesByTextMessageId.find(textMessageId);
  if (found == m_entriesByTextMessageId.end()) {
    return;
  }
  QList<Entries::iterator> &entries = *found;
  // The predicate also erases the map entry, so both containers lose it in one pass. Iterators to
  // the remaining map entries stay valid.
  entries.removeIf([this, &isRemoved](Entries::iterator entry) {
    if (!isRemoved(entry->second.payload)) {
      return false;
    }
    m_entries.erase(entry);
    return true;
  });
  if (entries.isEmpty()) {
    m_entriesByTextMessageId.erase(found);
  }
}

void TextMessagePushQueue::onEngineEvent(const EngineEvent &event) {
  if (event.type() == EngineEventType::TextMessagesUpdatedEngineEvent) {
    for (const TextMessage &textMessage :
         static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages()) {
      // Only the keys matter here: a recipient found among them has read the message, whenever
      // that was.
      const QMap<qint64, qint64> &readers =
          textMessage.properties().textMessageReadTimestamps().userIdToReadUtcMillis();
      removeEntriesOf(textMessage.textMessageId(),
                      [&readers](const TextMessagePushPayload &payload) {
                        return readers.contains(payload.recipientUserId());
                      });
    }
  } else if (event.type() == EngineEventType::TextMessageDeletedEngineEvent) {
    removeEntriesOf(static_cast<const TextMessageDeletedEngineEvent &>(event)
                        .deletedTextMessage()
                        .textMessageId(),
                    [](const TextMessagePushPayload &) { return true; });
  }
}

}  // namespace push_notification_sender_impl
