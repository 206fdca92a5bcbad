#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "FlatSet.h"
#include "TextMessage.h"
#include "UnreadTextMessagesSummary.h"
#include "impl/JsonEvent.h"

class Engine;
class EngineEvent;

namespace http_request_processor_impl {

// What the frames of one engine event have in common for every connection: the members of a
// room, the forms of messages, what every member sees of a room, and the frames that do not
// depend on the viewer. The first connection that needs a part reads it; the others reuse it.
// One per engine, a child of it. It starts afresh at every engine event, nested ones included,
// so that every connection reads what it would have read itself, and is emptied once control
// is back in the event loop. Main thread only.
class WebSocketEventShare : public QObject {
  Q_OBJECT

 public:
  // Created at the first call. Call it before connecting to Engine::engineEvent: the share must
  // hear of each event before any connection does.
  static WebSocketEventShare *instance(Engine *engine);

  // Before a connection reads anything for the event: when another event ran in between (a
  // nested one), what was read before it may be out of date.
  void serve(const EngineEvent &engineEvent);

  const FlatSet<qint64> &memberIds(qint64 roomId);
  // The form of the message as the event gives it.
  QJsonObject textMessageJson(const TextMessage &textMessage,
                              const std::function<QJsonObject()> &build);
  // The message as stored; null when there is none.
  const TextMessage &storedTextMessage(qint64 textMessageId);
  QJsonObject storedTextMessageJson(qint64 textMessageId,
                                    const std::function<QJsonObject()> &build);
  // What every member sees of the room: the room and its newest top-level message.
  QJsonObject roomJson(qint64 roomId);
  // A frame that depends on nothing but the key within the event; copies share its text.
  JsonEvent event(const QList<qint64> &key, const std::function<JsonEvent()> &build);

 private slots:
  void onEngineEvent(const EngineEvent &engineEvent);

 private:
  explicit WebSocketEventShare(Engine *engine);
  void clear();

  Engine *m_engine;
  const EngineEvent *m_engineEvent = nullptr;
  bool m_releasePosted = false;
  QHash<qint64, FlatSet<qint64>> m_memberIdsByRoomId;
  QHash<qint64, QPair<TextMessage, QJsonObject>> m_textMessageJsonById;
  QHash<qint64, TextMessage> m_storedTextMessageById;
  QHash<qint64, QJsonObject> m_storedTextMessageJsonById;
  QHash<qint64, QJsonObject> m_roomJsonById;
  QHash<QList<qint64>, JsonEvent> m_events;
};

// What one user of the WebSocket channel may see of one engine event, and the JSON forms it is
// shown in, read from storage as it stands inside the event. Made for one event: the user's
// unread counts are read at most once. With a share, what does not depend on the user is read
// once for all the event's connections; the frames stay the same to the byte.
class WebSocketEventContext {
 public:
  WebSocketEventContext(qint64 userId, Engine *engine, WebSocketEventShare *share = nullptr)
      : m_userId(userId), m_engine(engine), m_share(share) {}

  qint64 userId() const { return m_userId; }

  bool isMember(qint64 roomId) const;
  // With the message's attachments and comment count.
  QJsonObject textMessageJson(const TextMessage &textMessage) const;
  // Nothing when the message is missing or its room is not the user's.
  std::optional<QJsonObject> textMessageJson(qint64 textMessageId) const;
  // Whether the form above exists.
  bool mayRead(qint64 textMessageId) const;
  // As the user sees the room; no test that it still exists.
  QJsonObject roomJson(qint64 roomId);
  // The frame that `build` makes, shared under the key when there is a share.
  JsonEvent sharedEvent(const QList<qint64> &key, const std::function<JsonEvent()> &build) const;

 private:
  QJsonObject builtTextMessageJson(const TextMessage &textMessage) const;
  TextMessage storedTextMessage(qint64 textMessageId) const;

  qint64 m_userId;
  Engine *m_engine;
  WebSocketEventShare *m_share;
  std::optional<UnreadTextMessagesSummary> m_unreadTextMessagesSummary;
};

// The frames of one engine event for the user, in sending order; empty for the events the
// channel does not report or the user may not see.
QList<JsonEvent> jsonEventsFromEngineEvent(WebSocketEventContext &context,
                                           const EngineEvent &engineEvent);

}  // namespace http_request_processor_impl
