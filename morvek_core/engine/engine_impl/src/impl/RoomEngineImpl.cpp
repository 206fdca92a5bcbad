/*
 * Manages rooms together with what hangs on them: members, picture, messages, attachments and
 * their tasks. Creating a room checks all its relations before the first write, and deleting a
 * room or clearing its history removes dependent rows before the rows they belong to. Room and
 * history deletion gather the affected attachment ids and the members to notify for a single
 * closing event. Lookups by user go from the user's relations to room ids and then to the rooms.
 */
#include "impl/RoomEngineImpl.h"

#include <QDebug>

#include "AttachmentDao.h"
#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentUploadTaskEngine.h"
#include "ChatHistoryClearedEngineEvent.h"
#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "RoomCreatedEngineEvent.h"
#include "RoomDao.h"
#include "RoomDeletedEngineEvent.h"
#include "RoomPictureEngine.h"
#include "RoomUpdatedEngineEvent.h"
#include "StorageCache.h"
#include "TextMessageDao.h"
#include "TextMessageEngine.h"
#include "UserDao.h"
#include "UserToRoomRelationDao.h"
#include "UserToRoomRelationEngine.h"
#include "UtcClock.h"

namespace engine_impl {

RoomEngineImpl::RoomEngineImpl(StorageCache *storage, EngineImpl *engine)
    : RoomEngine(engine), m_storage(storage), m_engine(engine) {}

RoomEngineImpl::~RoomEngineImpl() = default;

RoomDao *RoomEngineImpl::dao() const { return m_storage->roomDao(); }

qint64 RoomEngineImpl::nextRoomId() { return dao()->nextRoomId(); }

void RoomEngineImpl::createRoom(const Room &room,
                                const UserToRoomRelationSet &userToRoomRelations) {
  if (room.isNull()) {
    qCritical() << "Wrong room argument:" << room.toString();
    return;
  }
  if (userToRoomRelations.isEmpty()) {
    qCritical() << "Wrong userToRoomRelations argument: is empty";
    return;
  }
  if (!dao()->selectRoomByRoomId(room.roomId()).isNull()) {
    qCritical() << "Room already exists with roomId=" << room.roomId();
    return;
  }
  UserDao *userDao = m_storage->userDao();
  // All relations are checked before anything is written, so one bad relation leaves neither the
  // room nor part of its members behind.
  for (const UserToRoomRelation &relation : userToRoomRelations) {
    if (userDao->selectUserByUserId(relation.userId()).isNull()) {
      qCritical() << "Wrong UserToRoomRelation: user not found by userId:" << relation.userId();
      return;
    }
    if (relation.roomId() != room.roomId()) {
      qCritical() << "Wrong UserToRoomRelation: userToRoomRelation.roomId() != room.roomId()";
      return;
    }
  }
  // The room row is written before the relations that refer to it, and the event follows only when
  // all of them are stored.
  dao()->insertOrReplaceRoom(room);
  UserToRoomRelationDao *relationDao = m_storage->userToRoomRelationDao();
  for (const UserToRoomRelation &relation : userToRoomRelations) {
    relationDao->insertOrReplaceUserToRoomRelation(relation);
  }
  const RoomCreatedEngineEvent event(room.roomId());
  emit engineEvent(event);
}

void RoomEngineImpl::createPrivateRoom(qint64 userId, qint64 otherUserId) {
  if (m_storage->userDao()->selectUserByUserId(otherUserId).isNull()) {
    qCritical() << QStringLiteral("User not found by user-id=%1").arg(otherUserId);
    return;
  }
  // Keeps a pair of users from getting a second private room.
  if (!findPrivateRoomByUserIds(userId, otherUserId).isNull()) {
    qCritical() << "Private room already exists";
    return;
  }
  // The first user is checked by createRoom, after the id is taken.
  const qint64 now = currentUtcMillis();
  const qint64 roomId = nextRoomId();
  // The room has an empty name, and its creation and modification times are the same clock
  // reading.
  const Room room(roomId, RoomType::Private, QString(), RoomProperties(), now, now);
  const UserToRoomRelationSet relations(
      QList<UserToRoomRelation>{UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()),
                                UserToRoomRelation(otherUserId, roomId,
                                                   UserToRoomRelationProperties())});
  static_cast<RoomEngine *>(this)->createRoom(room, relations);
}

void RoomEngineImpl::updateRoom(const Room &room) {
  // The write below inserts or replaces, so without this lookup an update of an unknown room would
  // create one without members.
  if (dao()->selectRoomByRoomId(room.roomId()).isNull()) {
    qCritical() << roomNotFoundText(room.roomId());
    return;
  }
  dao()->insertOrReplaceRoom(room);
  const RoomUpdatedEngineEvent event(room.roomId());
  emit engineEvent(event);
}

// Must run while the attachment rows still exist, since both task tables refer to them. The task
// engines are used instead of the DAOs so that the task events are emitted.
void RoomEngineImpl::deleteTasksOfAttachments(const FlatSet<qint64> &attachmentIds) {
  m_engine->attachmentUploadTaskEngine()->deleteAttachmentUploadTasksByAttachmentIds(
      attachmentIds);
  m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTasksByAttachmentIds(
      attachmentIds);
}

void RoomEngineImpl::deleteRoomByRoomId(qint64 roomId) {
  const Room room = roomByRoomId(roomId);
  if (room.isNull()) {
    qCritical() << roomNotFoundText(roomId);
    return;
  }
  qDebug() << "Start deleting the room:" << room.toString();
  // Members and attachment ids are read now because the deletes below remove the rows they come
  // from, and the final event needs both.
  const FlatSet<qint64> usersToNotify =
      m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
  AttachmentDao *attachmentDao = m_storage->attachmentDao();
  const FlatSet<qint64> attachmentIds(
      attachmentDao->selectAttachmentIdToLastModifiedByRoomId(roomId).map());
  // The order runs from dependents to owners: tasks before attachments, attachments before
  // messages, and the room row last. Attachments and messages go through their DAOs in bulk, so
  // this method emits no event for each of them; the room event carries the attachment ids.
  m_engine->roomPictureEngine()->deleteRoomPictureByRoomId(roomId);
  deleteTasksOfAttachments(attachmentIds);
  attachmentDao->deleteAttachmentsByRoomId(roomId);
  m_storage->textMessageDao()->deleteTextMessagesByRoomId(roomId);
  m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationsByRoomId(roomId);
  dao()->deleteRoomByRoomId(roomId);

  // The row is read again, and if it is still there no deleted event is sent, although the
  // dependent rows have been deleted by then.
  if (!dao()->selectRoomByRoomId(roomId).isNull()) {
    qCritical() << "Cannot delete room:" << room.toString();
    return;
  }
  qDebug() << "Room deleted successfully:" << room.toString();
  const RoomDeletedEngineEvent event(roomId, attachmentIds, usersToNotify);
  emit engineEvent(event);
}

QList<qint64> RoomEngineImpl::textMessageIdsToClear(qint64 roomId, const EntityIdRange &range) {
  QList<qint64> textMessageIds;
  if (range.isNull()) {
    return textMessageIds;
  }
  // The chart is read once and gone before the first row is deleted: a copy alive across the
  // deletes would make the storage cache copy the room's whole chart to change it.
  const DiscussionChart chart = m_engine->textMessageEngine()->textMessageTreeByRoomId(roomId);
  // Both bounds are inclusive, and stopping early relies on ascending ids. For the range 15 to 25
  // and top-level ids 10, 20, 30, the loop skips 10, takes 20 and stops at 30.
  for (const qint64 topLevelId : chart.topLevelTextMessageIds()) {
    if (topLevelId < range.firstEntityId()) {
      continue;
    }
    if (topLevelId > range.lastEntityId()) {
      break;
    }
    // Replies are taken with their top-level message whatever their own ids are: if 20 has the
    // replies 22 and 40, the list gets 22, 40, 20 even when the range ends at 25.
    if (chart.hasReplies(topLevelId)) {
      textMessageIds.append(chart.replyIdsOf(topLevelId).list());
    }
    textMessageIds.append(topLevelId);
  }
  // The chart is derived data; only rows of this room are deleted, whatever it names.
  TextMessageDao *textMessageDao = m_storage->textMessageDao();
  textMessageIds.removeIf([textMessageDao, roomId](qint64 textMessageId) {
    return textMessageDao->selectTextMessageByTextMessageId(textMessageId).roomId() != roomId;
  });
  return textMessageIds;
}

void RoomEngineImpl::clearChatHistory(qint64 roomId, const TimeRange &timeRange) {
  const Room room = roomByRoomId(roomId);
  if (room.isNull()) {
    qCritical() << roomNotFoundText(roomId);
    return;
  }
  qDebug() << "Start clearing chat history in:" << room.toString();
  TextMessageDao *textMessageDao = m_storage->textMessageDao();
  // The time range is turned into an id range of top-level messages, and from here on messages are
  // chosen by id, not by time.
  const EntityIdRange range =
      textMessageDao->selectTopLevelTextMessageIdsByRoomIdAndCreatedTime(roomId, timeRange);
  const QList<qint64> textMessageIds = textMessageIdsToClear(roomId, range);
  // Nothing to clear means no event either.
  if (textMessageIds.isEmpty()) {
    return;
  }
  AttachmentDao *attachmentDao = m_storage->attachmentDao();
  FlatSet<qint64> attachmentIds;
  // Attachment ids are gathered for all messages before any row is deleted; the task cleanup and
  // the event both use them.
  for (const qint64 textMessageId : textMessageIds) {
    for (const Attachment &attachment :
         attachmentDao->selectAttachmentsByTextMessageId(textMessageId)) {
      attachmentIds.insert(attachment.attachmentId());
    }
  }
  deleteTasksOfAttachments(attachmentIds);
  // A message's attachments go before the message itself, and the list has replies ahead of their
  // top-level message.
  for (const qint64 textMessageId : textMessageIds) {
    attachmentDao->deleteAttachmentsByTextMessageId(textMessageId);
    textMessageDao->deleteTextMessageByTextMessageId(textMessageId);
  }
  // Clearing leaves the membership relations alone, so the members can still be read after the
  // deletes.
  const FlatSet<qint64> usersToNotify =
      m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByRoomId(roomId).userIds();
  const ChatHistoryClearedEngineEvent event(roomId, attachmentIds, usersToNotify);
  emit engineEvent(event);
}

Room RoomEngineImpl::roomByRoomId(qint64 roomId) { return dao()->selectRoomByRoomId(roomId); }

Room RoomEngineImpl::findPrivateRoomByUserIds(qint64 userId, qint64 otherUserId) const {
  // A user has no private room with themselves, so the result is a null room without a search.
  if (userId == otherUserId) {
    return Room();
  }
  // Of the rooms the two share, in ascending order, only a private one or one without its row
  // ends the search; the storage keeps exactly those per pair, so the public rooms the two
  // share cost nothing here.
  const FlatSet<qint64> roomIds =
      m_storage->userToRoomRelationDao()->selectPrivateRoomIdsByUserIds(userId, otherUserId);
  for (const qint64 roomId : roomIds) {
    const Room room = dao()->selectRoomByRoomId(roomId);
    if (room.isNull()) {
      qCritical() << "Foreign key violation. Must never happen.";
      return Room();
    }
    if (room.roomType() == RoomType::Private) {
      return room;
    }
  }
  return Room();
}

// Picks from the full room set with one read instead of a lookup per id.
RoomSet RoomEngineImpl::roomsByRoomIds(const QList<qint64> &roomIds) {
  return allRooms().roomsByRoomIds(roomIds);
}

RoomSet RoomEngineImpl::roomsByUserId(qint64 userId) {
  const FlatSet<qint64> roomIds =
      m_storage->userToRoomRelationDao()->selectUserToRoomRelationsByUserId(userId).roomIds();
  return allRooms().roomsByRoomIds(roomIds.list());
}

RoomSet RoomEngineImpl::roomsByUserIdAndRoomType(qint64 userId, RoomType roomType) {
  QList<Room> rooms;
  for (const Room &room : roomsByUserId(userId)) {
    if (room.roomType() == roomType) {
      rooms.append(room);
    }
  }
  return RoomSet(rooms);
}

FlatSet<qint64> RoomEngineImpl::roomIdsByUserIdAndRoomType(qint64 userId, RoomType roomType) {
  // Reduces the filtered rooms to their ids, so it costs as much as fetching the rooms.
  return FlatSet<qint64>(roomsByUserIdAndRoomType(userId, roomType).roomIds());
}

RoomSet RoomEngineImpl::allRooms() { return dao()->selectAllRooms(); }

bool RoomEngineImpl::isUserInRoom(qint64 userId, qint64 roomId) {
  // Builds the user's whole room set and looks the room up in it, so both the relation and the
  // room's row count.
  return !roomsByUserId(userId).roomByRoomId(roomId).isNull();
}

}  // namespace engine_impl
