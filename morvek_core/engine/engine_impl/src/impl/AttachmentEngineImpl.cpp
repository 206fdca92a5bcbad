/*
 * Creates, changes, moves and deletes attachment rows through the storage cache's DAO, and
 * announces a completed change with an engine event emitted after the write. Preconditions are
 * looked up first: when one fails, a Critical line is logged and that attachment is left as it
 * was, so a caller of a void method sees no other sign of the refusal. An update that changes the
 * ids becomes a delete followed by a create, while a move to another message rewrites the row in
 * place. The queries at the end read from the same DAO and emit nothing.
 */
#include "impl/AttachmentEngineImpl.h"

#include <QDebug>

#include "AttachmentCreatedEngineEvent.h"
#include "AttachmentDao.h"
#include "AttachmentDeletedEngineEvent.h"
#include "AttachmentDownloadTaskDao.h"
#include "AttachmentUpdatedEngineEvent.h"
#include "AttachmentUploadTaskDao.h"
#include "EngineImpl.h"
#include "LookUpFailureTexts.h"
#include "StorageCache.h"
#include "TextMessageDao.h"
#include "UtcClock.h"

namespace engine_impl {

namespace {

// The same attachment in another message, room, state or time; every other field kept.
Attachment changed(const Attachment &attachment, qint64 textMessageId, qint64 roomId,
                   AttachmentState state, qint64 lastModifiedUtcMillis) {
  // The ids and times are all qint64 and passed by position, so swapping two of them would still
  // compile. The creation time is carried over; only the modification time is replaced.
  return Attachment(attachment.attachmentId(), textMessageId, roomId, state, attachment.fileName(),
                    attachment.fileSize(), attachment.fileChecksum(), attachment.properties(),
                    attachment.createdUtcMillis(), lastModifiedUtcMillis);
}

}  // namespace

AttachmentEngineImpl::AttachmentEngineImpl(StorageCache *storage, EngineImpl *engine)
    : AttachmentEngine(engine), m_storage(storage), m_engine(engine) {}

AttachmentEngineImpl::~AttachmentEngineImpl() = default;

AttachmentDao *AttachmentEngineImpl::dao() { return m_storage->attachmentDao(); }

bool AttachmentEngineImpl::fitsItsTextMessage(const Attachment &attachment) {
  const TextMessage textMessage =
      m_storage->textMessageDao()->selectTextMessageByTextMessageId(attachment.textMessageId());
  if (textMessage.isNull()) {
    qCritical() << textMessageNotFoundText(attachment.textMessageId());
    return false;
  }
  // The attachment repeats the room id of its message, and the two must agree: if message 7 lies
  // in room 3, an attachment that names message 7 and room 4 is refused here.
  if (textMessage.roomId() != attachment.roomId()) {
    qCritical() << "attachment.roomId() != textMessage.roomId()";
    return false;
  }
  return true;
}

// Stores a ready-made attachment with the id and times it already has. The flag is only handed on
// to the event: createOrUpdateAttachments passes false, the replacement in updateAttachment passes
// true.
void AttachmentEngineImpl::createAttachment(const Attachment &attachment, bool isNewlyCreated) {
  if (!dao()->selectAttachmentByAttachmentId(attachment.attachmentId()).isNull()) {
    qCritical() << "Attachment already exists with attachmentId=" << attachment.attachmentId();
    return;
  }
  if (!fitsItsTextMessage(attachment)) {
    return;
  }
  dao()->insertAttachment(attachment);
  const AttachmentCreatedEngineEvent event(attachment, isNewlyCreated);
  emit engineEvent(event);
}

// Builds the attachment from a message id and file data, and returns a null Attachment, with
// nothing stored, when the message is missing.
Attachment AttachmentEngineImpl::createAttachment(qint64 textMessageId, const QString &fileName,
                                                  qint64 fileSize) {
  const TextMessage textMessage =
      m_storage->textMessageDao()->selectTextMessageByTextMessageId(textMessageId);
  if (textMessage.isNull()) {
    qCritical() << "TextMessage not found by textMessageId=" << textMessageId;
    return Attachment();
  }
  const qint64 now = currentUtcMillis();
  // The room id is copied from the message just read, so the check in fitsItsTextMessage would
  // hold by construction. Creation and modification time share one clock reading and start out
  // equal; the checksum starts empty.
  const Attachment attachment(dao()->nextAttachmentId(), textMessageId, textMessage.roomId(),
                              AttachmentState::Initial, fileName, fileSize, QByteArray(),
                              AttachmentProperties(), now, now);
  dao()->insertAttachment(attachment);
  const AttachmentCreatedEngineEvent event(attachment, true);
  emit engineEvent(event);
  return attachment;
}

void AttachmentEngineImpl::updateAttachment(const Attachment &attachment) {
  // Read before any write, because the updated event carries the previous attachment next to the
  // new one.
  const Attachment stored = dao()->selectAttachmentByAttachmentId(attachment.attachmentId());
  if (stored.isNull()) {
    qCritical() << "Attachment not found by attachmentId=" << attachment.attachmentId();
    return;
  }
  // With unchanged ids the row is rewritten in place, so this method leaves the upload and
  // download tasks alone.
  if (attachment.hasSameIds(stored)) {
    dao()->updateAttachment(attachment);
    const AttachmentUpdatedEngineEvent event(attachment, stored);
    emit engineEvent(event);
    return;
  }
  // Checked before the record (and so its file) is deleted, so that a move to a missing message
  // or into another room is refused instead of losing the attachment.
  if (!fitsItsTextMessage(attachment)) {
    return;
  }
  // The delete has to come first, since createAttachment refuses an id that is still stored.
  // Listeners see a deleted event and then a created one, not an update, and the attachment's
  // tasks are removed without being created again.
  deleteAttachmentByAttachmentId(attachment.attachmentId());
  createAttachment(attachment, true);
}

void AttachmentEngineImpl::updateAttachmentState(qint64 attachmentId, AttachmentState state) {
  const Attachment stored = attachmentByAttachmentId(attachmentId);
  if (stored.isNull()) {
    qCritical() << "Attachment not found by attachmentId=" << attachmentId;
    return;
  }
  // An unchanged state causes no write and no event, and the modification time stays as it was.
  if (state == stored.attachmentState()) {
    qDebug() << "Nothing to do";
    return;
  }
  // Message and room id are passed on unchanged, so this is an update in place, not a delete and
  // create.
  updateAttachment(changed(stored, stored.textMessageId(), stored.roomId(), state,
                           currentUtcMillis()));
}

// Each attachment is handled by itself: one that is refused is logged, and the loop goes on with
// the rest. There is no rollback of those already stored.
void AttachmentEngineImpl::createOrUpdateAttachments(const AttachmentSet &attachments) {
  for (const Attachment &attachment : attachments) {
    if (attachmentByAttachmentId(attachment.attachmentId()).isNull()) {
      createAttachment(attachment, false);
    } else {
      updateAttachment(attachment);
    }
  }
}

void AttachmentEngineImpl::deleteAttachmentByAttachmentId(qint64 attachmentId) {
  const Attachment stored = dao()->selectAttachmentByAttachmentId(attachmentId);
  if (stored.isNull()) {
    qCritical() << "Attachment not found by attachmentId=" << attachmentId;
    return;
  }
  // Both task tables reference the attachment row, so the tasks go first.
  m_storage->attachmentUploadTaskDao()->deleteAttachmentUploadTaskByAttachmentId(attachmentId);
  m_storage->attachmentDownloadTaskDao()->deleteAttachmentDownloadTaskByAttachmentId(attachmentId);
  dao()->deleteAttachmentByAttachmentId(attachmentId);
  // The message id comes from the copy read before the delete, as the row can no longer supply it.
  // The tasks above are deleted through their DAOs, so this method emits no event for them.
  const AttachmentDeletedEngineEvent event(attachmentId, stored.textMessageId());
  emit engineEvent(event);
}

void AttachmentEngineImpl::deleteAttachmentsByRoomIdAndRange(qint64 roomId,
                                                             const EntityIdRange &range) {
  // The ids are collected before the first delete, and only the keys are used. Going through
  // deleteAttachmentByAttachmentId removes the tasks too and gives one deleted event per
  // attachment.
  const EntityIdToLastModifiedMap attachments =
      dao()->selectAttachmentIdToLastModifiedByRoomIdAndRange(roomId, range);
  for (auto it = attachments.begin(); it != attachments.end(); ++it) {
    deleteAttachmentByAttachmentId(it.key());
  }
}

void AttachmentEngineImpl::moveAttachmentToAnotherTextMessage(qint64 attachmentId,
                                                              qint64 textMessageId) {
  const Attachment stored = attachmentByAttachmentId(attachmentId);
  if (stored.isNull()) {
    qCritical() << attachmentNotFoundText(attachmentId);
    return;
  }
  const TextMessage textMessage =
      m_storage->textMessageDao()->selectTextMessageByTextMessageId(textMessageId);
  if (textMessage.isNull()) {
    qCritical() << textMessageNotFoundText(textMessageId);
    return;
  }
  // The room follows the target message, so a move may cross rooms: an attachment of room 3 moved
  // to a message of room 5 is stored with room 5.
  const Attachment moved = changed(stored, textMessageId, textMessage.roomId(),
                                   stored.attachmentState(), currentUtcMillis());
  // Written directly to the DAO, because updateAttachment would replace the attachment on changed
  // ids and drop its tasks.
  dao()->updateAttachment(moved);
  const AttachmentUpdatedEngineEvent event(moved, stored);
  emit engineEvent(event);
}

Attachment AttachmentEngineImpl::attachmentByAttachmentId(qint64 attachmentId) {
  return dao()->selectAttachmentByAttachmentId(attachmentId);
}

AttachmentSet AttachmentEngineImpl::attachmentsByTextMessageId(qint64 textMessageId) {
  return dao()->selectAttachmentsByTextMessageId(textMessageId);
}

AttachmentSet AttachmentEngineImpl::attachmentsByAttachmentIds(
    const FlatSet<qint64> &attachmentIds) {
  return dao()->selectAttachmentsByAttachmentIds(attachmentIds.list());
}

EntityPageList AttachmentEngineImpl::attachmentPageListByRoomId(qint64 roomId, int pageSize) {
  return dao()->selectAttachmentIdToLastModifiedByRoomId(roomId).toEntityPageList(pageSize);
}

QByteArray AttachmentEngineImpl::attachmentSummaryChecksumByRoomId(qint64 roomId,
                                                                   int attachmentsPerPage) {
  return dao()->selectAttachmentSummaryChecksumByRoomId(roomId, attachmentsPerPage);
}

EntityIdToLastModifiedMap AttachmentEngineImpl::attachmentIdToLastModifiedByRoomIdAndRange(
    qint64 roomId, const EntityIdRange &range) {
  return dao()->selectAttachmentIdToLastModifiedByRoomIdAndRange(roomId, range);
}

EntityIdToLastModifiedMap AttachmentEngineImpl::attachmentIdToLastModifiedByRoomId(qint64 roomId) {
  return dao()->selectAttachmentIdToLastModifiedByRoomId(roomId);
}

qint64 AttachmentEngineImpl::attachmentCount() { return dao()->countAttachments(); }

FlatSet<qint64> AttachmentEngineImpl::attachmentIdsByAttachmentState(AttachmentState state) {
  return dao()->selectAttachmentIdsByAttachmentState(state);
}

}  // namespace engine_impl
