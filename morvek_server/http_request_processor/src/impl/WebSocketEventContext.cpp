/*
 * Turns one engine event into the JSON frames that one user may see, and lets the connections that
 * report the same event reuse each other's reads. A builder chosen by event type asks the context
 * about membership and for the forms of messages and rooms; the context takes them from the share
 * when it has one and from the engines otherwise. The share keeps its answers until the next
 * engine event, or until the event loop runs again. Shared frames carry no viewer check of their
 * own, so the builders test what the user may see before they ask for one.
 */
#include "impl/WebSocketEventContext.h"

#include <QJsonArray>

#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentEngine.h"
#include "AttachmentState.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "Engine.h"
#include "FlatSet.h"
#include "Room.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomEngine.h"
#include "RoomUpdatedEngineEvent.h"
#include "RoomsDisplayNamesWatcher.h"
#include "TextMessage.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessageEngine.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserToRoomRelationEngine.h"
#include "impl/EntityJsonForms.h"

namespace http_request_processor_impl {
namespace {

// The object name under which instance() finds the share again among the engine's direct children.
const QString kObjectName = QStringLiteral("WebSocketEventShare::instance");

// The kinds of shared frames; the first item of a frame's key.
enum SharedFrame : qint64 {
  // Then the type and the positions, in the event, of the messages shown.
  kEventMessages,
  // Then the ids of the stored messages shown.
  kStoredMessages,
  // The kind alone is the whole key: such an event names one message, and the share is emptied
  // before the next event.
  kDeletedMessage,
  kDeletedRoom,
};

JsonEvent roomEvent(JsonEventType type, const QJsonObject &room) {
  return JsonEvent(type, QJsonObject{{QStringLiteral("room"), room}});
}

JsonEvent messagesEvent(JsonEventType type, const QJsonArray &messages) {
  return JsonEvent(type, QJsonObject{{QStringLiteral("messages"), messages}});
}

// TextMessagesUpdated with the stored forms of the messages, all of which the user may see.
JsonEvent storedMessagesEvent(const WebSocketEventContext &context, const QList<qint64> &ids) {
  // The ids follow the kind, so stored messages 7 and 9 give the key {1, 7, 9}. The frame type
  // needs no place in it, being TextMessagesUpdated for this kind.
  QList<qint64> key{kStoredMessages};
  key.append(ids);
  return context.sharedEvent(key, [&context, &ids] {
    QJsonArray messages;
    for (const qint64 id : ids) {
      // Dereferenced without a test: the callers have put each id through mayRead, which makes the
      // same two checks as textMessageJson. An id that skipped mayRead could give an empty
      // optional here.
      messages.append(*context.textMessageJson(id));
    }
    return messagesEvent(JsonEventType::TextMessagesUpdated, messages);
  });
}

// The created or changed messages the user may see, then (for new comments only) their parents,
// then one RoomUpdated per room concerned.
QList<JsonEvent> textMessageEvents(WebSocketEventContext &context, const TextMessageSet &messages,
                                   JsonEventType type, bool withParents) {
  // Nothing is allocated for a user who sees none of them.
  QList<const TextMessage *> shown;
  // Two users who see the same subset of the event get equal lists, and so the same frame. With
  // messages in rooms A, B and A, a member of A alone gets positions 1 and 3, and a member of both
  // gets 1, 2 and 3.
  QList<qint64> positions;
  QList<qint64> parentIds;
  FlatSet<qint64> roomIds;
  qint64 position = 0;
  for (const TextMessage &message : messages) {
    // Counted before the membership test, so that a position means the same message for every
    // user.
    ++position;
    if (!context.isMember(message.roomId())) {
      continue;
    }
    // A pointer into the event's own set, which outlives this call; the builder below runs, if at
    // all, before the function returns.
    shown.append(&message);
    positions.append(position);
    if (withParents && message.parentTextMessageId() != 0 &&
        context.mayRead(message.parentTextMessageId())) {
      parentIds.append(message.parentTextMessageId());
    }
    // A set, so ten new messages in one room still lead to one RoomUpdated.
    roomIds.insert(message.roomId());
  }
  QList<JsonEvent> events;
  if (!shown.isEmpty()) {
    QList<qint64> key{kEventMessages, type.value()};
    key.append(positions);
    events.append(context.sharedEvent(key, [&context, &shown, type] {
      QJsonArray array;
      for (const TextMessage *message : shown) {
        array.append(context.textMessageJson(*message));
      }
      return messagesEvent(type, array);
    }));
  }
  if (!parentIds.isEmpty()) {
    events.append(storedMessagesEvent(context, parentIds));
  }
  // Built for each user rather than shared, because the room's form holds this user's unread count
  // and display name.
  for (const qint64 roomId : roomIds) {
    events.append(roomEvent(JsonEventType::RoomUpdated, context.roomJson(roomId)));
  }
  return events;
}

// The frame is made from the event's copy of the message, so nothing about the deleted message
// itself is looked up in storage. Only the parent and the room are read as they now stand.
QList<JsonEvent> deletedMessageEvents(WebSocketEventContext &context, const TextMessage &deleted) {
  if (!context.isMember(deleted.roomId())) {
    return {};
  }
  QList<JsonEvent> events{context.sharedEvent({kDeletedMessage}, [&deleted] {
    return JsonEvent(
        JsonEventType::TextMessageDeleted,
        QJsonObject{{QStringLiteral("roomId"), deleted.roomId()},
                    {QStringLiteral("messageId"), deleted.textMessageId()},
                    {QStringLiteral("parentMessageId"), deleted.parentTextMessageId()}});
  })};
  // Its comment count has changed.
  if (deleted.parentTextMessageId() != 0 && context.mayRead(deleted.parentTextMessageId())) {
    events.append(storedMessagesEvent(context, {deleted.parentTextMessageId()}));
  }
  // The room's form includes its newest top-level message and the unread count, and a deletion may
  // change either.
  events.append(roomEvent(JsonEventType::RoomUpdated, context.roomJson(deleted.roomId())));
  return events;
}

// An attachment has no frame of its own: the message it belongs to is sent again in its stored
// form, attachments included. When that message no longer exists, mayRead is false and nothing is
// sent.
QList<JsonEvent> messageOfAttachmentEvents(const WebSocketEventContext &context,
                                           qint64 textMessageId) {
  if (!context.mayRead(textMessageId)) {
    return {};
  }
  return {storedMessagesEvent(context, {textMessageId})};
}

}  // namespace

// The engine is the QObject parent, so it deletes the share with itself and m_engine cannot
// outlive its target.
WebSocketEventShare::WebSocketEventShare(Engine *engine) : QObject(engine), m_engine(engine) {}

WebSocketEventShare *WebSocketEventShare::instance(Engine *engine) {
  auto *share = engine->findChild<WebSocketEventShare *>(kObjectName, Qt::FindDirectChildrenOnly);
  if (share == nullptr) {
    share = new WebSocketEventShare(engine);
    share->setObjectName(kObjectName);
    // Qt calls slots of the same thread in the order they were connected. Connecting here, at
    // creation, puts this slot ahead of the connections that are made after the first call.
    connect(engine, &Engine::engineEvent, share, &WebSocketEventShare::onEngineEvent);
  }
  return share;
}

void WebSocketEventShare::onEngineEvent(const EngineEvent &engineEvent) {
  clear();
  // Only the address is kept, to mark which event the hashes belong to. It is compared in serve()
  // and not dereferenced, since the event may be gone before the release below runs.
  m_engineEvent = &engineEvent;
  // Let go of it all once the event has been dispatched: earlier would only cost a new read.
  if (!m_releasePosted) {
    // One release is enough however many events come before control returns to the loop: of three
    // in a row, the first posts it and the other two only clear.
    m_releasePosted = true;
    // With the share as context object, Qt drops the queued call if the share is deleted first.
    QMetaObject::invokeMethod(
        this,
        [this] {
          m_releasePosted = false;
          clear();
          m_engineEvent = nullptr;
        },
        Qt::QueuedConnection);
  }
}

void WebSocketEventShare::serve(const EngineEvent &engineEvent) {
  // Another event began since: a nested one, which may have changed what was read.
  if (m_engineEvent != &engineEvent) {
    // Suppose event A is being dispatched and its first connection sets off event B. B empties the
    // hashes and leaves its own address, so when A's second connection calls serve(A) the
    // addresses differ and A starts again with empty hashes. Without this it would get frames read
    // during B, or B's frames under an equal key.
    onEngineEvent(engineEvent);
  }
}

// Every hash of the class must be emptied here, or its entries would leak into the next event. The
// event's address is left to the callers, which set it themselves.
void WebSocketEventShare::clear() {
  m_memberIdsByRoomId.clear();
  m_textMessageJsonById.clear();
  m_storedTextMessageById.clear();
  m_storedTextMessageJsonById.clear();
  m_roomJsonById.clear();
  m_events.clear();
}

// The reference points into the hash and holds only until the next insertion or clear; isMember
// uses it at once.
const FlatSet<qint64> &WebSocketEventShare::memberIds(qint64 roomId) {
  auto found = m_memberIdsByRoomId.find(roomId);
  if (found == m_memberIdsByRoomId.end()) {
    found = m_memberIdsByRoomId.insert(
        roomId, m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId));
  }
  return *found;
}

QJsonObject WebSocketEventShare::textMessageJson(const TextMessage &textMessage,
                                                 const std::function<QJsonObject()> &build) {
  auto found = m_textMessageJsonById.find(textMessage.textMessageId());
  // Compared as well: the event's copy of a message is not always the stored one.
  if (found == m_textMessageJsonById.end() || found->first != textMessage) {
    // Inserting under an id already present replaces the entry, so the hash holds the form built
    // last.
    found = m_textMessageJsonById.insert(textMessage.textMessageId(), {textMessage, build()});
  }
  return found->second;
}

const TextMessage &WebSocketEventShare::storedTextMessage(qint64 textMessageId) {
  auto found = m_storedTextMessageById.find(textMessageId);
  if (found == m_storedTextMessageById.end()) {
    // A null message is kept as well, so a missing one is looked up once and not again for each
    // connection.
    found = m_storedTextMessageById.insert(
        textMessageId, m_engine->textMessageEngine()->textMessageByTextMessageId(textMessageId));
  }
  return *found;
}

// Tests neither existence nor membership: the caller must have done both, because the form kept
// here is handed to every viewer alike.
QJsonObject WebSocketEventShare::storedTextMessageJson(qint64 textMessageId,
                                                       const std::function<QJsonObject()> &build) {
  auto found = m_storedTextMessageJsonById.find(textMessageId);
  if (found == m_storedTextMessageJsonById.end()) {
    found = m_storedTextMessageJsonById.insert(textMessageId, build());
  }
  return *found;
}

QJsonObject WebSocketEventShare::roomJson(qint64 roomId) {
  auto found = m_roomJsonById.find(roomId);
  if (found == m_roomJsonById.end()) {
    found = m_roomJsonById.insert(
        roomId,
        Utils::roomToJson(m_engine->roomEngine()->roomByRoomId(roomId),
                          m_engine->textMessageEngine()->lastTopLevelTextMessageByRoomId(roomId)));
  }
  return *found;
}

// The key must hold all that can make the frame differ between users of the same event. If it left
// something out, the first user's frame would go to the others.
JsonEvent WebSocketEventShare::event(const QList<qint64> &key,
                                     const std::function<JsonEvent()> &build) {
  auto found = m_events.find(key);
  if (found == m_events.end()) {
    // The builder runs before the insertion and may itself fill the other hashes on the way.
    found = m_events.insert(key, build());
  }
  return *found;
}

bool WebSocketEventContext::isMember(qint64 roomId) const {
  if (m_share != nullptr) {
    return m_share->memberIds(roomId).contains(m_userId);
  }
  return m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId).contains(m_userId);
}

QJsonObject WebSocketEventContext::builtTextMessageJson(const TextMessage &textMessage) const {
  const qint64 id = textMessage.textMessageId();
  // A comment has no comments of its own; asking the engine would log a Critical line for it.
  const int commentCount =
      textMessage.parentTextMessageId() != 0
          ? 0
          : int(m_engine->textMessageEngine()
                    ->discussionTextMessageIdsByTopLevelTextMessageId(id)
                    .size());
  return Utils::textMessageToJson(
      textMessage, m_engine->attachmentEngine()->attachmentsByTextMessageId(id).attachments(),
      commentCount);
}

// For a message carried by the event. It is cached apart from the stored forms, since the two
// copies of one id may differ.
QJsonObject WebSocketEventContext::textMessageJson(const TextMessage &textMessage) const {
  if (m_share != nullptr) {
    return m_share->textMessageJson(
        textMessage, [this, &textMessage] { return builtTextMessageJson(textMessage); });
  }
  return builtTextMessageJson(textMessage);
}

// Returns a copy, not the share's reference: a later look-up may insert into the same hash and
// leave a reference dangling.
TextMessage WebSocketEventContext::storedTextMessage(qint64 textMessageId) const {
  if (m_share != nullptr) {
    return m_share->storedTextMessage(textMessageId);
  }
  return m_engine->textMessageEngine()->textMessageByTextMessageId(textMessageId);
}

bool WebSocketEventContext::mayRead(qint64 textMessageId) const {
  const TextMessage message = storedTextMessage(textMessageId);
  return !message.isNull() && isMember(message.roomId());
}

std::optional<QJsonObject> WebSocketEventContext::textMessageJson(qint64 textMessageId) const {
  const TextMessage message = storedTextMessage(textMessageId);
  // Tested for this user before the share is asked, as the shared form says nothing about who may
  // see it.
  if (message.isNull() || !isMember(message.roomId())) {
    return std::nullopt;
  }
  if (m_share != nullptr) {
    return m_share->storedTextMessageJson(
        textMessageId, [this, &message] { return builtTextMessageJson(message); });
  }
  return builtTextMessageJson(message);
}

QJsonObject WebSocketEventContext::roomJson(qint64 roomId) {
  // Read when first needed and then kept: an event with messages in three rooms comes here three
  // times but reads the summary once. A context reused for a later event would show old counts.
  if (!m_unreadTextMessagesSummary) {
    m_unreadTextMessagesSummary =
        m_engine->textMessageEngine()->textMessagePropertiesForRoomsOfUser(m_userId);
  }
  const auto relation =
      m_engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(m_userId, roomId);
  const QString displayName =
      RoomsDisplayNamesWatcher::instance(m_engine)->roomDisplayName(roomId, m_userId);
  const int unreadCount = m_unreadTextMessagesSummary->unreadTextMessageCount(roomId);
  if (m_share != nullptr) {
    // This overload adds the user's own part to the shared part; the one below starts from the
    // room and its newest top-level message.
    return Utils::roomToJson(m_share->roomJson(roomId), relation, displayName, unreadCount);
  }
  return Utils::roomToJson(m_engine->roomEngine()->roomByRoomId(roomId), relation, displayName,
                           unreadCount,
                           m_engine->textMessageEngine()->lastTopLevelTextMessageByRoomId(roomId));
}

// Without a share the key is ignored and the frame is built on each call.
JsonEvent WebSocketEventContext::sharedEvent(const QList<qint64> &key,
                                             const std::function<JsonEvent()> &build) const {
  return m_share != nullptr ? m_share->event(key, build) : build();
}

QList<JsonEvent> jsonEventsFromEngineEvent(WebSocketEventContext &context,
                                           const EngineEvent &engineEvent) {
  // The casts below rely on type() naming the event's real class.
  switch (engineEvent.type().value()) {
    case EngineEventType::RoomCreatedEngineEvent: {
      const qint64 roomId = static_cast<const RoomCreatedEngineEvent &>(engineEvent).roomId();
      if (!context.isMember(roomId)) {
        return {};
      }
      return {roomEvent(JsonEventType::RoomCreated, context.roomJson(roomId))};
    }
    case EngineEventType::RoomUpdatedEngineEvent: {
      const qint64 roomId = static_cast<const RoomUpdatedEngineEvent &>(engineEvent).roomId();
      if (!context.isMember(roomId)) {
        return {};
      }
      return {roomEvent(JsonEventType::RoomUpdated, context.roomJson(roomId))};
    }
    case EngineEventType::RoomDeletedEngineEvent: {
      // The memberships are gone by now: the event names the former members.
      const auto &event = static_cast<const RoomDeletedEngineEvent &>(engineEvent);
      if (!event.usersToNotify().contains(context.userId())) {
        return {};
      }
      return {context.sharedEvent({kDeletedRoom}, [&event] {
        return JsonEvent(JsonEventType::RoomDeleted,
                         QJsonObject{{QStringLiteral("roomId"), event.roomId()}});
      })};
    }
    case EngineEventType::TextMessagesCreatedEngineEvent:
      // True, because a new comment changes its parent's comment count and the parent must be sent
      // again.
      return textMessageEvents(
          context, static_cast<const TextMessagesCreatedEngineEvent &>(engineEvent).textMessages(),
          JsonEventType::TextMessagesCreated, true);
    case EngineEventType::TextMessagesUpdatedEngineEvent:
      // False: an update adds no comment, so the parents keep their counts.
      return textMessageEvents(
          context, static_cast<const TextMessagesUpdatedEngineEvent &>(engineEvent).textMessages(),
          JsonEventType::TextMessagesUpdated, false);
    case EngineEventType::TextMessageDeletedEngineEvent:
      return deletedMessageEvents(
          context,
          static_cast<const TextMessageDeletedEngineEvent &>(engineEvent).deletedTextMessage());
    case EngineEventType::AttachmentUpdatedEngineEvent: {
      const Attachment &attachment =
          static_cast<const AttachmentUpdatedEngineEvent &>(engineEvent).attachment();
      // In any other state the attachment causes no frame.
      if (attachment.attachmentState() != AttachmentState::ReadyForDownloadFromServerToClient ||
          !context.isMember(attachment.roomId())) {
        return {};
      }
      return messageOfAttachmentEvents(context, attachment.textMessageId());
    }
    case EngineEventType::AttachmentDeletedEngineEvent:
      return messageOfAttachmentEvents(
          context, static_cast<const AttachmentDeletedEngineEvent &>(engineEvent).textMessageId());
    default:
      return {};
  }
}

}  // namespace http_request_processor_impl
