/*
 * Routes engine events by their type to the clients they concern. Content that can travel alone,
 * such as messages, attachments and pictures, goes out as a client event to the connections looked
 * up for the room or user, while changes to users, rooms and relations only queue user ids with
 * the data-sync sender. New text messages continue to push notifications, filtered session by
 * session. Stored data is asked from the engine when an event arrives, not kept here, so lookups
 * see the state of that moment. Handling a new user can raise further events, which re-enter the
 * dispatcher before the first call returns.
 */
#include "EngineEventHandler.h"

#include <QDebug>
#include <QTimer>

#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "DataSyncRequiredEventSender.h"
#include "Engine.h"
#include "EngineEvent.h"
#include "LookUpFailureTexts.h"
#include "MorvekServer.h"
#include "PresenceStatusManager.h"
#include "PushNotificationSender.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomEngine.h"
#include "RoomPictureDeletedEngineEvent.h"
#include "RoomPictureEngine.h"
#include "RoomPictureUpdatedEngineEvent.h"
#include "RoomUpdatedEngineEvent.h"
#include "ServerPropertyChangedEngineEvent.h"
#include "ServerPropertyChangedEngineEventHandler.h"
#include "ServerPropertyEngine.h"
#include "TcpConnection.h"
#include "TcpConnectionLookUps.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessageEngine.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserCreatedEngineEvent.h"
#include "UserDeletedEngineEvent.h"
#include "UserEngine.h"
#include "UserPictureChangedEngineEvent.h"
#include "UserPictureDeletedEngineEvent.h"
#include "UserPictureEngine.h"
#include "UserSession.h"
#include "UserSessionPool.h"
#include "UserToRoomRelationCreatedEngineEvent.h"
#include "UserToRoomRelationDeletedEngineEvent.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationUpdatedEngineEvent.h"
#include "UserUpdatedEngineEvent.h"
#include "attachment/create/AttachmentCreatedEvent.h"
#include "attachment/delete/AttachmentDeletedEvent.h"
#include "attachment/update/AttachmentChangedEvent.h"
#include "room_picture/RoomPictureChangedEvent.h"
#include "text_message/create/TextMessageCreatedEvent.h"
#include "text_message/delete/TextMessageDeletedEvent.h"
#include "text_message/update/TextMessageChangedEvent.h"
#include "user_picture/UserPictureChangedEvent.h"

using namespace client_server_protocol;

namespace {

// Without the handshake filter of TcpConnectionList::sendToClients.
void sendToEachConnection(const TcpConnectionList &connections, const NetworkMessage &message) {
  // Framed once before the loop, so a message to a large room is not framed again for each
  // recipient.
  FramedNetworkMessage framed(message);
  for (TcpConnection *connection : connections) {
    connection->sendToClient(framed);
  }
}

}  // namespace

// The server's engine must exist before this is constructed, since its signal is connected here.
// Both helpers are QObject children of this handler and are deleted with it.
EngineEventHandler::EngineEventHandler(MorvekServer *server)
    : QObject(server),
      m_server(server),
      m_dataSyncRequiredEventSender(new DataSyncRequiredEventSender(server, this)),
      m_serverPropertyChangedEngineEventHandler(
          new ServerPropertyChangedEngineEventHandler(server, this)) {
  connect(server->engine(), &Engine::engineEvent, this, &EngineEventHandler::onEngineEvent);
}

// The casts are unchecked: they hold only as long as each type value is raised with the payload
// class of the same name. A new event type falls into the default branch and reaches no client
// until it gets a case here.
void EngineEventHandler::onEngineEvent(const EngineEvent &event) {
  Engine *engine = m_server->engine();
  switch (event.type().value()) {
    case EngineEventType::UserCreatedEngineEvent:
      handle(static_cast<const UserCreatedEngineEvent &>(event));
      break;
    case EngineEventType::UserUpdatedEngineEvent:
      handle(static_cast<const UserUpdatedEngineEvent &>(event));
      break;
    case EngineEventType::UserDeletedEngineEvent:
      // The event brings its own recipients, so nothing here depends on rows of the deleted user
      // still being there to look up. The deletions of rooms and of relations work the same way.
      m_dataSyncRequiredEventSender->enqueueUserIds(
          static_cast<const UserDeletedEngineEvent &>(event).usersToNotify().list());
      break;
    case EngineEventType::UserPictureCreatedEngineEvent:
      // Named but never raised; its payload class does not exist.
      break;
    case EngineEventType::UserPictureChangedEngineEvent:
      sendUserPicture(static_cast<const UserPictureChangedEngineEvent &>(event).userId());
      break;
    case EngineEventType::UserPictureDeletedEngineEvent:
      sendUserPicture(static_cast<const UserPictureDeletedEngineEvent &>(event).userId());
      break;
    case EngineEventType::RoomCreatedEngineEvent:
      // The members are read from the engine now, so the ids queued are those that belong to the
      // room when the event is handled.
      m_dataSyncRequiredEventSender->enqueueUserIds(
          engine->userEngine()
              ->userIdsByRoomId(static_cast<const RoomCreatedEngineEvent &>(event).roomId())
              .list());
      break;
    case EngineEventType::RoomUpdatedEngineEvent:
      m_dataSyncRequiredEventSender->enqueueUserIds(
          engine->userEngine()
              ->userIdsByRoomId(static_cast<const RoomUpdatedEngineEvent &>(event).roomId())
              .list());
      break;
    case EngineEventType::RoomDeletedEngineEvent:
      m_dataSyncRequiredEventSender->enqueueUserIds(
          static_cast<const RoomDeletedEngineEvent &>(event).usersToNotify().list());
      break;
    case EngineEventType::RoomPictureCreatedEngineEvent:
      // Named but never raised; its payload class does not exist.
      break;
    case EngineEventType::RoomPictureUpdatedEngineEvent:
      sendRoomPicture(static_cast<const RoomPictureUpdatedEngineEvent &>(event).roomId(), false);
      break;
    // The flag makes sendRoomPicture skip the engine lookup and send an empty picture.
    case EngineEventType::RoomPictureDeletedEngineEvent:
      sendRoomPicture(static_cast<const RoomPictureDeletedEngineEvent &>(event).roomId(), true);
      break;
    case EngineEventType::ChatHistoryClearedEngineEvent:
      m_dataSyncRequiredEventSender->enqueueUserIds(
          static_cast<const ChatHistoryClearedEngineEvent &>(event).usersToNotify().list());
      break;
    case EngineEventType::UserToRoomRelationCreatedEngineEvent:
      // Wider than the members of the one room: whoever shares some room with the user is asked to
      // sync.
      m_dataSyncRequiredEventSender->enqueueUserIds(
          engine->userToRoomRelationEngine()->userIdsSharingRoomsWithUserId(
              static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).userId()));
      break;
    case EngineEventType::UserToRoomRelationUpdatedEngineEvent:
      m_dataSyncRequiredEventSender->enqueueUserIds(
          engine->userToRoomRelationEngine()->userIdsSharingRoomsWithUserId(
              static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).userId()));
      break;
    case EngineEventType::UserToRoomRelationDeletedEngineEvent:
      m_dataSyncRequiredEventSender->enqueueUserIds(
          static_cast<const UserToRoomRelationDeletedEngineEvent &>(event).usersToNotify().list());
      break;
    case EngineEventType::TextMessagesCreatedEngineEvent:
      handle(static_cast<const TextMessagesCreatedEngineEvent &>(event));
      break;
    case EngineEventType::TextMessagesUpdatedEngineEvent:
      // Recipients are looked up for each message by its own room, so one event may carry messages
      // of several rooms without mixing their members.
      for (const TextMessage &textMessage :
           static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages()) {
        sendToEachConnection(tcpConnectionsOfRoomMembers(m_server, textMessage.roomId()),
                             TextMessageChangedEvent(textMessage));
      }
      break;
    // The braces give the reference its own scope; without them the later case labels would jump
    // over its initialization, which does not compile.
    case EngineEventType::TextMessageDeletedEngineEvent: {
      const TextMessage &deleted =
          static_cast<const TextMessageDeletedEngineEvent &>(event).deletedTextMessage();
      tcpConnectionsOfRoomMembers(m_server, deleted.roomId())
          .sendToClients(TextMessageDeletedEvent(deleted.textMessageId()));
      break;
    }
    case EngineEventType::AttachmentCreatedEngineEvent: {
      const Attachment &attachment =
          static_cast<const AttachmentCreatedEngineEvent &>(event).attachment();
      sendToEachConnection(tcpConnectionsOfRoomMembers(m_server, attachment.roomId()),
                           AttachmentCreatedEvent(attachment));
      break;
    }
    case EngineEventType::AttachmentUpdatedEngineEvent:
      handle(static_cast<const AttachmentUpdatedEngineEvent &>(event));
      break;
    case EngineEventType::AttachmentDeletedEngineEvent:
      handle(static_cast<const AttachmentDeletedEngineEvent &>(event));
      break;
    case EngineEventType::ServerPropertyChangedEngineEvent:
      m_serverPropertyChangedEngineEventHandler->handle(
          static_cast<const ServerPropertyChangedEngineEvent &>(event));
      break;
    default:
      // Upload and download tasks, local data items and read marks concern no other client.
      break;
  }
}

void EngineEventHandler::handle(const UserCreatedEngineEvent &event) {
  Engine *engine = m_server->engine();
  const qint64 userId = event.userId();
  // Queued before the loop below, so this set comes from the user's relations as they stand before
  // the automatic ones are added. Each added relation then queues its own recipients through the
  // nested event.
  m_dataSyncRequiredEventSender->enqueueUserIds(
      engine->userEngine()->usersToNotifyAboutUser(userId).list());
  // Each relation raises its own event, handled before createUserToRoomRelation returns.
  for (const Room &room : engine->roomEngine()->allRooms()) {
    // With three rooms of which two have the flag, two relations are created and two nested events
    // pass through onEngineEvent.
    if (room.properties().autoAddNewUsersToThisRoom()) {
      engine->userToRoomRelationEngine()->createUserToRoomRelation(
          UserToRoomRelation(userId, room.roomId(), UserToRoomRelationProperties()));
    }
  }
}

void EngineEventHandler::handle(const UserUpdatedEngineEvent &event) {
  const User &user = event.user();
  const User &oldUser = event.oldUser();
  const qint64 userId = user.userId();
  // Other updates, such as a changed profile field of an active user, leave the sessions alone.
  // The status test looks at the new value only, so an update of a user who was already inactive
  // ends remaining sessions too.
  if (user.userName() != oldUser.userName() || user.passwordHash() != oldUser.passwordHash() ||
      user.status() != UserStatus::Active) {
    // The session is the timer's context: a session that ends earlier takes its timer along.
    for (UserSession *session : m_server->userSessionPool()->userSessionsByUserId(userId)) {
      // Two such updates within the delay start two timers for a session; whichever deletes it
      // first takes the other along. deleteLater leaves the deletion to the event loop, so the
      // session is not destroyed inside its own timer's callback.
      QTimer::singleShot(m_userSessionDeletionDelayMillis, session,
                         [session] { session->deleteLater(); });
    }
  }
  // Reached by every update, whether or not sessions are ending. Those were only scheduled to end
  // above, so they still exist at this point.
  m_dataSyncRequiredEventSender->enqueueUserIds(
      m_server->engine()->userEngine()->usersToNotifyAboutUser(userId).list());
}

void EngineEventHandler::handle(const TextMessagesCreatedEngineEvent &event) {
  for (const TextMessage &textMessage : event.textMessages()) {
    sendTextMessageCreated(textMessage);
  }
}

void EngineEventHandler::handle(const AttachmentUpdatedEngineEvent &event) {
  const Attachment &attachment = event.attachment();
  const TextMessage textMessage =
      m_server->engine()->textMessageEngine()->textMessageByTextMessageId(
          attachment.textMessageId());
  // The room comes from the attachment itself; the message is looked up only to make sure that it
  // exists. An update whose message is gone is logged and sent to nobody.
  if (textMessage.isNull()) {
    qCritical() << "TextMessage not found by textMessageId=" << attachment.textMessageId();
    return;
  }
  sendToEachConnection(tcpConnectionsOfRoomMembers(m_server, attachment.roomId()),
                       AttachmentChangedEvent(attachment));
}

void EngineEventHandler::handle(const AttachmentDeletedEngineEvent &event) {
  // The room is known only through the text message, so the message must still be stored when the
  // deletion of its attachment is raised. Otherwise the clients are not told of it.
  const TextMessage textMessage =
      m_server->engine()->textMessageEngine()->textMessageByTextMessageId(event.textMessageId());
  if (textMessage.isNull()) {
    qCritical() << "TextMessage not found by textMessageId=" << event.textMessageId();
    return;
  }
  tcpConnectionsOfRoomMembers(m_server, textMessage.roomId())
      .sendToClients(AttachmentDeletedEvent(event.attachmentId()));
}

// Serves both change and deletion: after a deletion the lookup is expected to find nothing, and
// the empty picture built here tells clients to which user the absence belongs.
void EngineEventHandler::sendUserPicture(qint64 userId) {
  UserPicture picture = m_server->engine()->userPictureEngine()->userPictureByUserId(userId);
  if (picture.isNull()) {
    picture = UserPicture(userId, QByteArray(), UserPictureProperties(), 0, 0);
  }
  tcpConnectionsOfUsersToNotifyAboutUser(m_server, userId)
      .sendToClients(UserPictureChangedEvent(picture));
}

void EngineEventHandler::sendRoomPicture(qint64 roomId, bool isDeleted) {
  RoomPicture picture;
  if (!isDeleted) {
    picture = m_server->engine()->roomPictureEngine()->roomPictureByRoomId(roomId);
  }
  // Taken for a deletion, where the picture was left as default-constructed, and also for an
  // update whose picture is no longer found. Either way clients get the room id with empty data.
  if (picture.isNull()) {
    picture = RoomPicture(roomId, QByteArray(), RoomPictureProperties(), 0, 0);
  }
  tcpConnectionsOfRoomMembers(m_server, roomId).sendToClients(RoomPictureChangedEvent(picture));
}

void EngineEventHandler::sendTextMessageCreated(const TextMessage &textMessage) {
  sendToEachConnection(tcpConnectionsOfRoomMembers(m_server, textMessage.roomId()),
                       TextMessageCreatedEvent(textMessage));
  // Connected clients have their event by now; only the pushes are skipped. Leaving here also
  // spares the relation and user lookups for every session.
  if (!m_server->engine()
           ->serverPropertyEngine()
           ->serverPushNotificationOptions()
           .isPushNotificationsEnabledForAnyPlatform()) {
    return;
  }
  PushNotificationSender *sender = m_server->pushNotificationSender();
  // Goes by session, not by user: a member with two eligible sessions gets two pushes, one to each
  // session's target.
  for (UserSession *session :
       m_server->userSessionPool()->userSessionsOfRoomMembers({textMessage.roomId()})) {
    if (isEligibleForTextMessagePushNotification(session, textMessage)) {
      sender->sendTextMessagePush(textMessage, session->pushNotificationTarget());
    }
  }
}

// The tests on the session and the sender come first, as they need no engine lookup. A missing
// relation or user is logged as critical because a session found through the room's members should
// have both; the other refusals are ordinary and silent.
bool EngineEventHandler::isEligibleForTextMessagePushNotification(
    UserSession *session, const TextMessage &textMessage) {
  if (session->clientDeviceToken().isEmpty()) {
    return false;
  }
  const qint64 userId = session->userId();
  // Compares users, not sessions, so the sender's other devices get no push either.
  if (userId == textMessage.userId()) {
    return false;
  }
  Engine *engine = m_server->engine();
  const UserToRoomRelation relation =
      engine->userToRoomRelationEngine()->userToRoomRelationByUserIdAndRoomId(
          userId, textMessage.roomId());
  if (relation.isNull()) {
    qCritical().noquote() << userToRoomRelationNotFoundText(userId, textMessage.roomId());
    return false;
  }
  if (relation.properties().isNotificationsMuted()) {
    return false;
  }
  if (engine->userEngine()->userByUserId(userId).isNull()) {
    qCritical().noquote() << userNotFoundText(userId);
    return false;
  }
  const UserPushNotificationOptions &options = session->userPushNotificationOptions();
  if (!options.isPushNotificationsEnabled()) {
    return false;
  }
  // Presence belongs to the user, while the options belong to the session, so two devices of one
  // user can decide differently at the same moment. An empty set of statuses lets no push through.
  const PresenceStatus presence = m_server->presenceStatusManager()->presenceStatus(userId);
  return options.presenceStatusesWithPushEnabled().contains(static_cast<qint8>(presence.toInt()));
}
