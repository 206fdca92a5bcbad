#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QtGlobal>
#include <map>

#include "PushNotificationTarget.h"
#include "TextMessagePushPayload.h"

class Engine;
class EngineEvent;
class GreenTimer;

namespace push_notification_sender_impl {

class PushNotificationClient;

// Holds each text-message push back for a while, so that a recipient who reads the message in the
// meantime is not notified; a deleted message is not notified at all. Due times come from the
// monotonic clock, so a step of the wall clock neither holds pushes back nor lets them out early;
// the tick checks them. Entries live in memory only. Main thread only.
class TextMessagePushQueue : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kDefaultDelayMillis = 5000;
  static constexpr qint64 kDefaultTickIntervalMillis = 500;

  TextMessagePushQueue(Engine *engine, PushNotificationClient *pushNotificationClient,
                       QObject *parent);

  void enqueue(const TextMessagePushPayload &payload, const PushNotificationTarget &target);

  // Tests shorten both; the delay holds for entries queued afterwards, the tick starts anew.
  void setDelayMillis(qint64 delayMillis) { m_delayMillis = delayMillis; }
  void setTickIntervalMillis(qint64 intervalMillis);

  qsizetype size() const { return qsizetype(m_entries.size()); }

 public slots:
  // Hands every due entry to the client, earliest first.
  void sendPendingNotifications();
  // Drops the entries of a recipient who has read the message, and all of a deleted message.
  void onEngineEvent(const EngineEvent &event);

 private:
  struct Entry {
    TextMessagePushPayload payload;
    PushNotificationTarget target;
  };
  // By due time; a new entry goes before those with the same due time.
  using Entries = std::multimap<qint64, Entry>;

  void forget(Entries::iterator entry);
  template <typename Predicate>
  void removeEntriesOf(qint64 textMessageId, Predicate isRemoved);

  PushNotificationClient *m_pushNotificationClient;
  Entries m_entries;
  // The entries of each message, so that reading or deleting one never walks the others.
  QHash<qint64, QList<Entries::iterator>> m_entriesByTextMessageId;
  GreenTimer *m_timer;
  qint64 m_delayMillis = kDefaultDelayMillis;
};

}  // namespace push_notification_sender_impl
