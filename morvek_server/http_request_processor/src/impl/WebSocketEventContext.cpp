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

JsonEvent roomEvent(JsonEventType type, const QJsonObject &room) {
  return JsonEvent(type, QJsonObject{{QStringLiteral("room"), room}});
}

JsonEvent messagesEvent(JsonEventType type, const QJsonArray &messages) {
  return JsonEvent(type, QJsonObject{{QStringLiteral("messages"), messages}});
}

// The created or changed messages the user may see, then (for new comments only) their parents,
// then one RoomUpdated per room concerned.
QList<JsonEvent> textMessageEvents(WebSocketEventContext &context, const TextMessageSet &messages,
                                   JsonEventType type, bool withParents) {
  QJsonArray shown;
  QJsonArray parents;
  FlatSet<qint64> roomIds;
  for (const TextMessage &message : messages) {
    if (!context.isMember(message.roomId())) {
      continue;
    }
    shown.append(context.textMessageJson(message));
    if (withParents && message.parentTextMessageId() != 0) {
      if (const auto parent = context.textMessageJson(message.parentTextMessageId())) {
        parents.append(*parent);
      }
    }
    roomIds.insert(message.roomId());
  }
  QList<JsonEvent> events;
  if (!shown.isEmpty()) {
    events.append(messagesEvent(type, shown));
  }
  if (!parents.isEmpty()) {
    events.append(messagesEvent(JsonEventType::TextMessagesUpdated, parents));
  }
  for (const qint64 roomId : roomIds) {
    events.append(roomEvent(JsonEventType::RoomUpdated, context.roomJson(roomId)));
  }
  return events;
}

QList<JsonEvent> deletedMessageEvents(WebSocketEventContext &context, const TextMessage &deleted) {
  if (!context.isMember(deleted.roomId())) {
    return {};
  }
  QList<JsonEvent> events{JsonEvent(
      JsonEventType::TextMessageDeleted,
      QJsonObject{{QStringLiteral("roomId"), deleted.roomId()},
                  {QStringLiteral("messageId"), deleted.textMessageId()},
                  {QStringLiteral("parentMessageId"), deleted.parentTextMessageId()}})};
  if (deleted.parentTextMessageId() != 0) {
    // Its comment count has changed.
    if (const auto parent = context.textMessageJson(deleted.parentTextMessageId())) {
      events.append(messagesEvent(JsonEventType::TextMessagesUpdated, QJsonArray{*parent}));
    }
  }
  events.append(roomEvent(JsonEventType::RoomUpdated, context.roomJson(deleted.roomId())));
  return events;
}

QList<JsonEvent> messageOfAttachmentEvents(const WebSocketEventContext &context,
                                           qint64 textMessageId) {
  if (const auto message = context.textMessageJson(textMessageId)) {
    return {messagesEvent(JsonEventType::TextMessagesUpdated, QJsonArray{*message})};
  }
  return {};
}

}  // namespace

bool WebSocketEventContext::isMember(qint64 roomId) const {
  return m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId).contains(m_userId);
}

QJsonObject WebSocketEventContext::textMessageJson(const TextMessage &textMessage) const {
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

std::optional<QJsonObject> WebSocketEventContext::textMessageJson(qint64 textMessageId) const {
  const TextMessage message = m_engine->textMessageEngine()->textMessageByTextMessageId(textMessageId);
  if (message.isNull() || !isMember(message.roomId())) {
    return std::nullopt;
  }
  return textMessageJson(message);
}

QJsonObject WebSocketEventContext::roomJson(qint64 roomId) {
  if (!m_unreadTextMessagesSummary) {
    m_unreadTextMessagesSummary =
        m_engine->textMessageEngine()->textMessagePropertiesForRoomsOfUser(m_userId);
  }
  return Utils::roomToJson(
      m_engine->roomEngine()->roomByRoomId(roomId),
      m_engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(m_userId, roomId),
      RoomsDisplayNamesWatcher::instance(m_engine)->roomDisplayName(roomId, m_userId),
      m_unreadTextMessagesSummary->unreadTextMessageCount(roomId),
      m_engine->textMessageEngine()->lastTopLevelTextMessageByRoomId(roomId));
}

QList<JsonEvent> jsonEventsFromEngineEvent(WebSocketEventContext &context,
                                           const EngineEvent &engineEvent) {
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
      return {JsonEvent(JsonEventType::RoomDeleted,
                        QJsonObject{{QStringLiteral("roomId"), event.roomId()}})};
    }
    case EngineEventType::TextMessagesCreatedEngineEvent:
      return textMessageEvents(
          context, static_cast<const TextMessagesCreatedEngineEvent &>(engineEvent).textMessages(),
          JsonEventType::TextMessagesCreated, true);
    case EngineEventType::TextMessagesUpdatedEngineEvent:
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
