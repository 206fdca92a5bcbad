/*
 * Puts memory in front of an attachment DAO. Reads by attachment, text message or room go to one
 * of three member caches, while id allocation, counting and the lookups by user or state pass
 * straight to the wrapped DAO. A single-row write goes to the DAO and is then announced, so that
 * each member can drop or adjust what the row touches. The members hold separate views of the same
 * rows, so a new kind of write has to reach all three.
 */
#include "impl/AttachmentCache.h"

#include <QDebug>

#include "ToStringBuilder.h"

namespace storage_cache_impl {

AttachmentCache::AttachmentCache(AttachmentDao *dao)
    : m_dao(dao),
      m_attachmentHash(dao),
      m_attachmentIdToLastModifiedCache(dao),
      m_attachmentSummaryChecksumCache(static_cast<AttachmentDao *>(this)) {}

AttachmentCache::~AttachmentCache() = default;

void AttachmentCache::announceInserted(const Attachment &attachment) {
  // The new attachment is dropped rather than stored, because an id list already held for its text
  // message would lack the new id.
  m_attachmentHash.drop(attachment);
  m_attachmentIdToLastModifiedCache.onEntityInserted(attachment);
  m_attachmentSummaryChecksumCache.onEntityInsertedOrDeleted(attachment);
}

void AttachmentCache::announceUpdated(const Attachment &newAttachment,
                                      const Attachment &oldAttachment) {
  // Both states are dropped because the text message may differ. If attachment 5 moves from
  // message 1 to message 2, the first call forgets the list of message 1, which still names 5, and
  // the second that of message 2, which lacks it.
  m_attachmentHash.drop(oldAttachment);
  m_attachmentHash.drop(newAttachment);
  m_attachmentIdToLastModifiedCache.onEntityUpdated(newAttachment, oldAttachment);
  m_attachmentSummaryChecksumCache.onEntityUpdated(newAttachment, oldAttachment);
}

void AttachmentCache::announceDeleted(const Attachment &attachment) {
  m_attachmentHash.drop(attachment);
  m_attachmentIdToLastModifiedCache.onEntityDeleted(attachment);
  m_attachmentSummaryChecksumCache.onEntityInsertedOrDeleted(attachment);
}

qint64 AttachmentCache::nextAttachmentId() { return m_dao->nextAttachmentId(); }

void AttachmentCache::insertAttachment(const Attachment &attachment) {
  m_dao->insertAttachment(attachment);
  announceInserted(attachment);
}

void AttachmentCache::updateAttachment(const Attachment &attachment) {
  // The old row must be read before the write, since afterwards its former values are gone and the
  // members could not be told what changed. It comes from the DAO directly, not from the hash.
  const Attachment oldAttachment = m_dao->selectAttachmentByAttachmentId(attachment.attachmentId());
  // An unknown id is logged and nothing is written; an update never inserts.
  if (oldAttachment.isNull()) {
    qCritical() << "Attachment not found by attachmentId" << attachment.attachmentId();
    return;
  }
  m_dao->updateAttachment(attachment);
  announceUpdated(attachment, oldAttachment);
}

void AttachmentCache::deleteAttachmentByAttachmentId(qint64 attachmentId) {
  // The announcement needs the whole row, not just the id, so it is fetched while it still exists.
  // An unknown id ends quietly, without a call to the DAO.
  const Attachment attachment = selectAttachmentByAttachmentId(attachmentId);
  if (attachment.isNull()) {
    return;
  }
  m_dao->deleteAttachmentByAttachmentId(attachmentId);
  // Reached only if the delete did not throw; otherwise the members keep describing the row that
  // is still stored.
  announceDeleted(attachment);
}

void AttachmentCache::deleteAttachmentsByRoomId(qint64 roomId) {
  // The affected rows are not known one by one here, so nothing could be announced for them.
  // Emptying everything costs only later reads, even if the delete then throws.
  clear();
  m_dao->deleteAttachmentsByRoomId(roomId);
}

Attachment AttachmentCache::selectAttachmentByAttachmentId(qint64 attachmentId) {
  return m_attachmentHash.attachment(attachmentId);
}

AttachmentSet AttachmentCache::selectAttachmentsByTextMessageId(qint64 textMessageId) {
  return m_attachmentHash.attachmentsByTextMessageId(textMessageId);
}

AttachmentSet AttachmentCache::selectAttachmentsByAttachmentIds(
    const QList<qint64> &attachmentIds) {
  return m_attachmentHash.attachments(attachmentIds);
}

EntityIdToLastModifiedMap AttachmentCache::selectAttachmentIdToLastModifiedByRoomIdAndRange(
    qint64 roomId, const EntityIdRange &range) {
  return m_attachmentIdToLastModifiedCache.mapInRange(roomId, range);
}

EntityIdToLastModifiedMap AttachmentCache::selectAttachmentIdToLastModifiedByRoomId(qint64 roomId) {
  return m_attachmentIdToLastModifiedCache.map(roomId);
}

FlatSet<qint64> AttachmentCache::selectAttachmentIdsByUserId(qint64 userId) {
  // Not cached, so neither this lookup nor the one by state needs any care when rows change.
  return m_dao->selectAttachmentIdsByUserId(userId);
}

FlatSet<qint64> AttachmentCache::selectAttachmentIdsByAttachmentState(AttachmentState state) {
  return m_dao->selectAttachmentIdsByAttachmentState(state);
}

void AttachmentCache::deleteAttachmentsByTextMessageId(qint64 textMessageId) {
  clear();
  m_dao->deleteAttachmentsByTextMessageId(textMessageId);
}

void AttachmentCache::deleteAttachmentsByUserId(qint64 userId) {
  clear();
  m_dao->deleteAttachmentsByUserId(userId);
}

QByteArray AttachmentCache::selectAttachmentSummaryChecksumByRoomId(qint64 roomId,
                                                                    int attachmentsPerPage) {
  return m_attachmentSummaryChecksumCache.summaryChecksum(roomId, attachmentsPerPage);
}

qint64 AttachmentCache::countAttachments() { return m_dao->countAttachments(); }

// The three members are emptied together; leaving one filled would let it answer from rows that
// the others have forgotten.
void AttachmentCache::clear() {
  m_attachmentHash.clear();
  m_attachmentIdToLastModifiedCache.clear();
  m_attachmentSummaryChecksumCache.clear();
}

QString AttachmentCache::toString() const {
  ToStringBuilder builder(QStringLiteral("AttachmentCache"));
  builder.add(QStringLiteral("m_attachmentHash.toString()"), m_attachmentHash.toString());
  builder.add(QStringLiteral("m_attachmentIdToLastModifiedCache.size()"),
              QString::number(m_attachmentIdToLastModifiedCache.size()));
  builder.add(QStringLiteral("m_attachmentSummaryChecksumCache.size()"),
              QString::number(m_attachmentSummaryChecksumCache.size()));
  return builder.toString();
}

}  // namespace storage_cache_impl
