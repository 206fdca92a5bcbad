/*
 * Creates, updates and deletes text messages, keeping the links between messages, rooms, senders
 * and attachments intact. Given messages are first brought into their stored form, then checked
 * for an existing sender, room and valid parent, and just then written. The do... methods write
 * and report success, while their public callers raise the created and updated events. Deletion
 * works down the discussion: replies go before their parent, attachments before their message, and
 * each deleted message raises its own event. A changed key or parent is handled as a deletion
 * followed by a new insertion.
 */
#include "impl/TextMessageEngineImpl.h"

#include <QDebug>
#include <QMap>
#include <QSet>
#include <algorithm>

#include "AttachmentDao.h"
#include "AttachmentEngine.h"
#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "RoomDao.h"
#include "StorageCache.h"
#include "TextMessageDao.h"
#include "TextMessageDeletedEngineEvent.h"
#include "TextMessagesCreatedEngineEvent.h"
#include "TextMessagesUpdatedEngineEvent.h"
#include "UserDao.h"
#include "UtcClock.h"

namespace engine_impl {

namespace {

// The message as it is stored, so that it reads back as written: a parent id below 1 becomes 0,
// and the issue assignees become ascending and unique, as the stored properties are read.
TextMessage storedForm(const TextMessage &textMessage) {
  const QList<qint64> &assignees = textMessage.properties().issueAssignees();
  // Looks for a neighbouring pair that does not strictly ascend: 2, 4, 9 has none and passes,
  // while 3, 5, 5 stops at the equal pair and is rebuilt as 3, 5.
  const bool assigneesAscending =
      std::adjacent_find(assignees.cbegin(), assignees.cend(),
                         [](qint64 a, qint64 b) { return !(a < b); }) == assignees.cend();
  // The usual case needs no rebuilding; a parent id of 0 is already the stored form of a top-level
  // message.
  if (assigneesAscending && textMessage.parentTextMessageId() >= 0) {
    return textMessage;
  }
  TextMessageProperties properties = textMessage.properties();
  properties.setIssueAssignees(FlatSet<qint64>(assignees).list());
  // A parent id of -1 becomes 0 here, which hasValidParent and the storage then see as no parent.
  // All other fields are carried over unchanged.
  return TextMessage(textMessage.textMessageId(), textMessage.userId(), textMessage.roomId(),
                     qMax<qint64>(textMessage.parentTextMessageId(), 0),
                     textMessage.textMessageType(), textMessage.textMarkupType(),
                     textMessage.text(), properties, textMessage.createdUtcMillis(),
                     textMessage.lastModifiedUtcMillis());
}

}  // namespace

TextMessageEngineImpl::TextMessageEngineImpl(StorageCache *storage, EngineImpl *engine)
    : TextMessageEngine(engine), m_storage(storage), m_engine(engine) {}

TextMessageEngineImpl::~TextMessageEngineImpl() = default;

TextMessageDao *TextMessageEngineImpl::dao() { return m_storage->textMessageDao(); }

qint64 TextMessageEngineImpl::nextTextMessageId() { return dao()->nextTextMessageId(); }

bool TextMessageEngineImpl::hasSenderAndRoom(const TextMessage &textMessage) {
  if (m_storage->userDao()->selectUserByUserId(textMessage.userId()).isNull()) {
    qCritical() << userNotFoundText(textMessage.userId());
    return false;
  }
  if (m_storage->roomDao()->selectRoomByRoomId(textMessage.roomId()).isNull()) {
    qCritical() << roomNotFoundText(textMessage.roomId());
    return false;
  }
  return true;
}

// Keeps discussions one level deep and inside one room. If 7 is a reply to 5, a new message may
// name 5 as its parent but not 7.
bool TextMessageEngineImpl::hasValidParent(const TextMessage &textMessage) {
  const qint64 parentId = textMessage.parentTextMessageId();
  // Relies on the stored form: a negative id would not match here and would be looked up as a real
  // parent.
  if (parentId == 0) {
    return true;
  }
  // A message that is its own parent would be a reply as parent.
  if (parentId == textMessage.textMessageId()) {
    qCritical() << topLevelTextMessageExpectedText(parentId);
    return false;
  }
  const TextMessage parent = dao()->selectTextMessageByTextMessageId(parentId);
  if (parent.isNull()) {
    qCritical() << textMessageNotFoundText(parentId);
    return false;
  }
  if (parent.hasParentTextMessage()) {
    qCritical() << topLevelTextMessageExpectedText(parentId);
    return false;
  }
  if (parent.roomId() != textMessage.roomId()) {
    qCritical() << textMessageBelongsToAnotherRoomText(parentId);
    return false;
  }
  return true;
}

// The sender and room come first, so a message failing both checks logs just the first failure.
bool TextMessageEngineImpl::canBeStored(const TextMessage &textMessage) {
  return hasSenderAndRoom(textMessage) && hasValidParent(textMessage);
}

// An id already in use is refused, never overwritten; callers that replace a message must delete
// the old one first.
bool TextMessageEngineImpl::doCreateTextMessage(const TextMessage &textMessage) {
  if (!dao()->selectTextMessageByTextMessageId(textMessage.textMessageId()).isNull()) {
    qCritical() << textMessageAlreadyExistsText(textMessage.textMessageId());
    return false;
  }
  if (!canBeStored(textMessage)) {
    return false;
  }
  dao()->insertTextMessage(textMessage);
  return true;
}

bool TextMessageEngineImpl::doUpdateTextMessage(const TextMessage &textMessage,
                                                TextMessage *oldTextMessage) {
  // A copy of the stored message, which stays usable for the caller's event after the row has been
  // updated or deleted.
  const TextMessage stored = dao()->selectTextMessageByTextMessageId(textMessage.textMessageId());
  if (stored.isNull()) {
    qCritical() << textMessageNotFoundText(textMessage.textMessageId());
    return false;
  }
  // Checked before anything is written: a replacement must not delete the stored message (with
  // its discussion and attachments) and then fail to store the new one.
  if (!canBeStored(textMessage)) {
    return false;
  }
  // With unchanged ids the row is updated in place, so its replies and attachments stay.
  if (stored.hasSameIds(textMessage)) {
    dao()->updateTextMessage(textMessage);
  } else {
    qWarning() << "TextMessage database keys or parent changed";
    // The deletion has to come first, because doCreateTextMessage refuses an id that is still
    // stored. It also takes the replies and attachments of the old message, which are not created
    // again.
    deleteTextMessageByTextMessageId(stored.textMessageId());
    doCreateTextMessage(textMessage);
  }
  *oldTextMessage = stored;
  return true;
}

// Raises the event with the flag true, where the batch in createOrUpdateTextMessages passes false.
void TextMessageEngineImpl::createTextMessage(const TextMessage &givenTextMessage) {
  const TextMessage textMessage = storedForm(givenTextMessage);
  if (!doCreateTextMessage(textMessage)) {
    qDebug() << "doCreateTextMessage failed";
    return;
  }
  const TextMessagesCreatedEngineEvent event(TextMessageSet(textMessage), true);
  emit engineEvent(event);
}

qint64 TextMessageEngineImpl::createTextMessage(qint64 userId, qint64 roomId,
                                                qint64 parentTextMessageId,
                                                TextMessageType textMessageType,
                                                TextMarkupType textMarkupType, const QString &text,
                                                const TextMessageProperties &properties) {
  // One clock reading serves the created, last modified and sender's read time, so the three are
  // equal.
  const qint64 now = currentUtcMillis();
  // A new message has been read by its sender only, whatever the caller passed.
  TextMessageProperties ownProperties = properties;
  TextMessageReadTimestamps readTimestamps;
  readTimestamps.setReadTimestamp(userId, now);
  ownProperties.setTextMessageReadTimestamps(readTimestamps);
  const qint64 textMessageId = nextTextMessageId();
  createTextMessage(TextMessage(textMessageId, userId, roomId, parentTextMessageId, textMessageType,
                                textMarkupType, text, ownProperties, now, now));
  return textMessageId;
}

void TextMessageEngineImpl::updateTextMessage(const TextMessage &givenTextMessage) {
  const TextMessage textMessage = storedForm(givenTextMessage);
  // Filled by doUpdateTextMessage on success alone, so it is not used after a failure.
  TextMessage oldTextMessage;
  if (!doUpdateTextMessage(textMessage, &oldTextMessage)) {
    return;
  }
  const TextMessagesUpdatedEngineEvent event{TextMessageSet(textMessage),
                                             TextMessageSet(oldTextMessage)};
  emit engineEvent(event);
}

// Messages are written one after another, so a reply can refer to a parent from the same batch if
// the parent comes earlier. A refused message is logged and skipped while the rest go on. Created
// and updated messages are collected and announced in at most one event each, after the loop.
void TextMessageEngineImpl::createOrUpdateTextMessages(const TextMessageSet &textMessages) {
  QMap<qint64, TextMessage> created;
  QMap<qint64, TextMessage> updated;
  QMap<qint64, TextMessage> replaced;
  for (const TextMessage &givenTextMessage : textMessages) {
    const TextMessage textMessage = storedForm(givenTextMessage);
    const TextMessage existing = textMessageByTextMessageId(textMessage.textMessageId());
    if (existing.isNull()) {
      if (doCreateTextMessage(textMessage)) {
        // Keyed by message id, so values() later yields the messages in ascending id order.
        created.insert(textMessage.textMessageId(), textMessage);
      }
    } else if (existing.hasSameIds(textMessage)) {
      TextMessage oldTextMessage;
      if (doUpdateTextMessage(textMessage, &oldTextMessage)) {
        updated.insert(textMessage.textMessageId(), textMessage);
        replaced.insert(oldTextMessage.textMessageId(), oldTextMessage);
      }
    } else if (canBeStored(textMessage)) {
      // Checked first for the same reason as in doUpdateTextMessage.
      deleteTextMessageByTextMessageId(textMessage.textMessageId());
      // The id is free again after the deletion. The message counts as created, not updated, since
      // receivers have already been told of the deletion.
      if (doCreateTextMessage(textMessage)) {
        created.insert(textMessage.textMessageId(), textMessage);
      }
    }
  }
  if (!created.isEmpty()) {
    const TextMessagesCreatedEngineEvent event(TextMessageSet(created.values()), false);
    emit engineEvent(event);
  }
  if (!updated.isEmpty()) {
    const TextMessagesUpdatedEngineEvent event(TextMessageSet(updated.values()),
                                               TextMessageSet(replaced.values()));
    emit engineEvent(event);
  }
}

// Deletes the message together with the discussion below it. The order is worked out once, before
// the first deletion, while the chart still shows the whole discussion.
void TextMessageEngineImpl::deleteTextMessageByTextMessageId(qint64 textMessageId) {
  const TextMessage textMessage = dao()->selectTextMessageByTextMessageId(textMessageId);
  if (textMessage.isNull()) {
    qCritical() << textMessageNotFoundText(textMessageId);
    return;
  }
  for (const qint64 id : deletionOrder(textMessage)) {
    // Read again at its turn: a receiver of an earlier event may have changed or deleted it, and
    // only messages of this room are deleted with it.
    const TextMessage doomed = dao()->selectTextMessageByTextMessageId(id);
    if (!doomed.isNull() && doomed.roomId() == textMessage.roomId()) {
      deleteOneTextMessage(doomed);
    }
  }
}

QList<qint64> TextMessageEngineImpl::deletionOrder(const TextMessage &textMessage) {
  // Only ids leave here: a chart copy alive across the deletes would make the storage cache copy
  // the room's whole chart to change it, once per deleted message.
  const DiscussionChart chart = dao()->selectTextMessageTreeByRoomId(textMessage.roomId());
  // One level of the walk: a message, its replies and the position of the next reply to enter. The
  // list of visits takes the place of a call stack.
  struct Visit {
    qint64 textMessageId;
    FlatSet<qint64> replyIds;
    qsizetype nextReply;
  };
  QList<qint64> order;
  // Starts with the message itself, so a cycle leading back to it ends there: if 1 and 2 are
  // replies to each other, starting at 1 gives 2, 1.
  QSet<qint64> seen{textMessage.textMessageId()};
  QList<Visit> path{
      {textMessage.textMessageId(), chart.replyIdsOf(textMessage.textMessageId()), 0}};
  while (!path.isEmpty()) {
    Visit &visit = path.last();
    // A message is added once its replies are used up, which puts it after them. If 1 has the
    // replies 2 and 3, and 4 is a reply to 2, the order is 4, 2, 3, 1.
    if (visit.nextReply == visit.replyIds.size()) {
      order.append(visit.textMessageId);
      path.removeLast();
      continue;
    }
    // The position moves on before the reply is entered, so the walk resumes with the next
    // sibling.
    const qint64 replyId = visit.replyIds.list().at(visit.nextReply++);
    if (!seen.contains(replyId)) {
      seen.insert(replyId);
      // The append may move the list's elements, so the visit reference must not be used after
      // this line.
      path.append({replyId, chart.replyIdsOf(replyId), 0});
    }
  }
  return order;
}

void TextMessageEngineImpl::deleteOneTextMessage(const TextMessage &textMessage) {
  const qint64 textMessageId = textMessage.textMessageId();
  // The attachment rows reference the message row, so they go first.
  const AttachmentSet attachments =
      m_storage->attachmentDao()->selectAttachmentsByTextMessageId(textMessageId);
  AttachmentEngine *attachmentEngine = m_engine->attachmentEngine();
  for (const Attachment &attachment : attachments) {
    attachmentEngine->deleteAttachmentByAttachmentId(attachment.attachmentId());
  }
  // The event follows the row's deletion and still carries the whole message, as the caller holds
  // a copy.
  dao()->deleteTextMessageByTextMessageId(textMessageId);
  const TextMessageDeletedEngineEvent event(textMessage);
  emit engineEvent(event);
}

void TextMessageEngineImpl::deleteTextMessagesByIds(const QList<qint64> &textMessageIds) {
  // Replies of an earlier id are gone by the time their own id comes; they are only logged.
  for (const qint64 textMessageId : textMessageIds) {
    deleteTextMessageByTextMessageId(textMessageId);
  }
}

// Replies by other users to this user's messages go too, because each id runs through the full
// cascade.
void TextMessageEngineImpl::deleteTextMessagesByUserId(qint64 userId) {
  deleteTextMessagesByIds(dao()->selectTextMessageIdsByUserId(userId).list());
}

void TextMessageEngineImpl::deleteTextMessagesByRoomId(qint64 roomId) {
  // keys() builds a separate list of ids, so the deletions do not disturb the loop over it.
  deleteTextMessagesByIds(dao()->selectTextMessageIdToLastModifiedByRoomId(roomId).map().keys());
}

// The range picks the messages to start from; replies to them are deleted even when their own ids
// lie outside it.
void TextMessageEngineImpl::deleteTextMessagesByRoomIdAndRange(qint64 roomId,
                                                               const EntityIdRange &range) {
  deleteTextMessagesByIds(
      dao()->selectTextMessageIdToLastModifiedByRoomIdAndRange(roomId, range).map().keys());
}

TextMessage TextMessageEngineImpl::textMessageByTextMessageId(qint64 textMessageId) {
  return dao()->selectTextMessageByTextMessageId(textMessageId);
}

}  // namespace engine_impl
