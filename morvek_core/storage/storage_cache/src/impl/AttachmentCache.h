/*
 * Declares a DAO that wraps another DAO of the same interface, so callers can use either without
 * knowing which. The public overrides serve callers, and the private announce methods keep the
 * member caches in step with single-row writes.
 */
#pragma once

#include <QString>

#include "AttachmentDao.h"
#include "impl/AttachmentHash.h"
#include "impl/EntityIdToLastModifiedCache.h"
#include "impl/SummaryChecksumCache.h"

namespace storage_cache_impl {

// The storage cache's AttachmentDao. Writes reach the SQLite DAO first and are then announced
// to the members; bulk deletes empty every member first. Nothing of it is in the snapshot.
class AttachmentCache : public AttachmentDao {
 public:
  // The wrapped DAO is kept as a plain pointer and not deleted here, so it must outlive this
  // object.
  explicit AttachmentCache(AttachmentDao *dao);
  ~AttachmentCache() override;
  // The checksum member is given a pointer to this object; in a copy it would still point to the
  // source.
  AttachmentCache(const AttachmentCache &) = delete;
  AttachmentCache &operator=(const AttachmentCache &) = delete;

  qint64 nextAttachmentId() override;
  void insertAttachment(const Attachment &attachment) override;
  // An id without a row is logged as critical and left unwritten.
  void updateAttachment(const Attachment &attachment) override;
  // An id without a row is ignored without a log entry.
  void deleteAttachmentByAttachmentId(qint64 attachmentId) override;
  void deleteAttachmentsByRoomId(qint64 roomId) override;
  Attachment selectAttachmentByAttachmentId(qint64 attachmentId) override;
  AttachmentSet selectAttachmentsByTextMessageId(qint64 textMessageId) override;
  AttachmentSet selectAttachmentsByAttachmentIds(const QList<qint64> &attachmentIds) override;
  EntityIdToLastModifiedMap selectAttachmentIdToLastModifiedByRoomIdAndRange(
      qint64 roomId, const EntityIdRange &range) override;
  EntityIdToLastModifiedMap selectAttachmentIdToLastModifiedByRoomId(qint64 roomId) override;
  // Read from the wrapped DAO on each call, as is the lookup by state below.
  FlatSet<qint64> selectAttachmentIdsByUserId(qint64 userId) override;
  FlatSet<qint64> selectAttachmentIdsByAttachmentState(AttachmentState state) override;
  void deleteAttachmentsByTextMessageId(qint64 textMessageId) override;
  void deleteAttachmentsByUserId(qint64 userId) override;
  QByteArray selectAttachmentSummaryChecksumByRoomId(qint64 roomId,
                                                     int attachmentsPerPage) override;
  qint64 countAttachments() override;

  // Empties every member; nothing is written.
  void clear();
  QString toString() const;

 private:
  // Call these after the DAO write has succeeded, never before it.
  void announceInserted(const Attachment &attachment);
  void announceUpdated(const Attachment &newAttachment, const Attachment &oldAttachment);
  void announceDeleted(const Attachment &attachment);

  AttachmentDao *m_dao;
  AttachmentHash m_attachmentHash;
  EntityIdToLastModifiedCache m_attachmentIdToLastModifiedCache;
  // Keep this member last: members are initialized in declaration order, and this one is handed
  // the object the others belong to.
  SummaryChecksumCache m_attachmentSummaryChecksumCache;
};

}  // namespace storage_cache_impl
