#pragma once

#include <QJsonObject>
#include <QList>
#include <QtGlobal>
#include <optional>

#include "UnreadTextMessagesSummary.h"
#include "impl/JsonEvent.h"

class Engine;
class EngineEvent;
class TextMessage;

namespace http_request_processor_impl {

// What one user of the WebSocket channel may see of one engine event, and the JSON forms it is
// shown in, read from storage as it stands inside the event. Made for one event: the user's
// unread counts are read at most once.
class WebSocketEventContext {
 public:
  WebSocketEventContext(qint64 userId, Engine *engine) : m_userId(userId), m_engine(engine) {}

  qint64 userId() const { return m_userId; }

  bool isMember(qint64 roomId) const;
  // With the message's attachments and comment count.
  QJsonObject textMessageJson(const TextMessage &textMessage) const;
  // Nothing when the message is missing or its room is not the user's.
  std::optional<QJsonObject> textMessageJson(qint64 textMessageId) const;
  // As the user sees the room; no test that it still exists.
  QJsonObject roomJson(qint64 roomId);

 private:
  qint64 m_userId;
  Engine *m_engine;
  std::optional<UnreadTextMessagesSummary> m_unreadTextMessagesSummary;
};

// The frames of one engine event for the user, in sending order; empty for the events the
// channel does not report or the user may not see.
QList<JsonEvent> jsonEventsFromEngineEvent(WebSocketEventContext &context,
                                           const EngineEvent &engineEvent);

}  // namespace http_request_processor_impl
